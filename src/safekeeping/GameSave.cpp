#include "GameSave.h"

#include "FileSteps.h"
#include "MergeLock.h"
#include "Plan.h"

namespace {

const DWORD LockWaitMilliseconds = 10000;

} // namespace

void KeepGameSave(const OverlayFiles& files) {
  MergeLock lock(files.Folder, LockWaitMilliseconds);
  if (!lock.Held())
    return;
  Plan plan = PlanGameEnd(ReadFolder(files, false), files);
  for (const PlanStep& step : plan.Steps) {
    if (step.What == Step::Flush && !FlushToDisk(step.To))
      return; // a save that may not be on the disk is not made the last good copy
    if (step.What == Step::SaveAsLastGood)
      CopyWhole(step.From, step.To, true);
  }
}
