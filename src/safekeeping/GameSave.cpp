#include "GameSave.h"

#include "FileSteps.h"
#include "MergeLock.h"
#include "ProfileHealth.h"

namespace {

const DWORD LockWaitMilliseconds = 10000;

} // namespace

void KeepGameSave(const OverlayFiles& files) {
  MergeLock lock(files.Folder, LockWaitMilliseconds);
  if (!lock.Held() || !FileExists(files.LaunchProfile) || IsReadOnlyFile(files.LaunchProfile))
    return;
  if (FlushToDisk(files.LaunchProfile) &&
      JudgeForLastGood(files.LaunchProfile, files) == LastGoodVerdict::Replaces)
    CopyWhole(files.LaunchProfile, files.LastGoodCopy, true);
}
