#include "RestoreLastGood.h"

#include <windows.h>

#include "FileSteps.h"
#include "MergeLock.h"
#include "ProfileHealth.h"
#include "SysUtils.h"
#include "WideText.h"

namespace {

std::string Failed(const std::string& step) {
  return step + ": " + SystemErrorMessage(GetLastError()) + ".";
}

std::string PutBack(const OverlayFiles& files) {
  if (!FileExists(files.LastGoodCopy))
    return "There is no last good copy " + files.LastGoodCopy + " to put back.";
  if (!IsHealthyFile(files.LastGoodCopy))
    return "The last good copy " + files.LastGoodCopy + " is damaged itself (" +
           DamageText(DamageOfFile(files.LastGoodCopy),
                      ReadWholeFile(files.LastGoodCopy).value_or("")) +
           "): it is not put back.";
  if (FileExists(files.LaunchProfile) && !CopyAside(files.LaunchProfile, files.RestoredOver))
    return Failed("Cannot set " + files.LaunchProfile + " aside as " + files.RestoredOver);
  if (IsReadOnlyFile(files.LaunchProfile))
    SetFileAttributesW(Wide(files.LaunchProfile).c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!CopyWhole(files.LastGoodCopy, files.LaunchProfile, true))
    return Failed("Cannot put " + files.LastGoodCopy + " back as " + files.LaunchProfile);
  // A cut-short start's copy would be put back over the restored profile by the next start.
  if (!RemoveFile(files.RollbackCopy) || !RemoveFile(files.FinishedNote))
    return Failed(files.LaunchProfile + " is back, but " + files.RollbackCopy +
                  " cannot be removed and the next start may put it back; delete it");
  return "";
}

} // namespace

std::string RestoreLastGoodCopy(const OverlayFiles& files, unsigned long lockWaitMs) {
  MergeLock lock(files.Folder, lockWaitMs);
  if (!lock.Held())
    return "A launcher is applying the list in this folder right now: try again in a moment.";
  return PutBack(files);
}
