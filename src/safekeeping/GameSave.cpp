#include "GameSave.h"

#include "FileSteps.h"
#include "MergeLock.h"
#include "Plan.h"

void KeepGameSave(const OverlayFiles& files, unsigned long lockWaitMs) {
  // The save reaches the disk first: a flush needs no lock, and another launcher's merge, which
  // keeps its own copies, must not keep the game's save in the cache for as long as it takes.
  bool flushed = FileExists(files.LaunchProfile) && !IsReadOnlyFile(files.LaunchProfile) &&
                 FlushToDisk(files.LaunchProfile);
  MergeLock lock(files.Folder, lockWaitMs);
  if (!lock.Held())
    return;
  Plan plan = PlanGameEnd(ReadFolder(files, false), files);
  for (const PlanStep& step : plan.Steps) {
    if (step.What == Step::Flush && !flushed && !FlushToDisk(step.To))
      return; // a save that may not be on the disk is not made the last good copy
    if (step.What == Step::SaveAsLastGood && !CopyWhole(step.From, step.To, true))
      return; // the finished start's copy stays: it is newer than the last good copy still
    if ((step.What == Step::DropFinishedCopy || step.What == Step::RemoveFinishedNote) &&
        !RemoveFile(step.To))
      return;
  }
}
