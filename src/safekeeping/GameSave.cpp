#include "GameSave.h"

#include "FileSteps.h"
#include "MergeLock.h"
#include "Plan.h"

void KeepGameSave(const OverlayFiles& files, unsigned long lockWaitMs) {
  // The save reaches the disk first: a flush needs no lock, and another launcher's merge, which
  // keeps its own copies, must not keep the game's save in the cache for as long as it takes. A
  // file that cannot be flushed (not there, read-only) is the plan's to judge.
  bool flushed = FlushToDisk(files.LaunchProfile);
  MergeLock lock(files.Folder, lockWaitMs);
  if (!lock.Held())
    return;
  Plan plan = PlanGameEnd(ReadFolder(files, false), files);
  // The steps in order; the first that fails ends them, so that a copy goes only once the save
  // that supersedes it is the last good copy.
  for (const PlanStep& step : plan.Steps) {
    bool done = true;
    if (step.What == Step::Flush)
      done = flushed || FlushToDisk(step.To);
    else if (step.What == Step::SaveAsLastGood)
      done = CopyWhole(step.From, step.To, true, step.JudgedBytes());
    else if (step.What == Step::DropFinishedCopy || step.What == Step::DropLeftCopy ||
             step.What == Step::RemoveFinishedNote)
      done = RemoveFile(step.To);
    if (!done)
      return;
  }
}
