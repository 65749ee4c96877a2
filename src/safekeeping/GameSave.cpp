#include "GameSave.h"

#include "FileSteps.h"
#include "MergeLock.h"
#include "PlanSteps.h"

void KeepGameSave(const OverlayFiles& files, unsigned long lockWaitMs) {
  // The save reaches the disk first: a flush needs no lock, and another launcher's merge must not
  // keep the game's save in the cache for as long as it takes. A file that cannot be flushed (not
  // there, read-only) is the plan's to judge.
  bool flushed = FlushToDisk(files.LaunchProfile);
  MergeLock lock(files.Folder, lockWaitMs);
  if (!lock.Held())
    return;
  Plan plan = PlanGameEnd(ReadFolder(files, false), files);
  // The steps in order; the first that fails ends them.
  PlanProgress progress;
  for (const PlanStep& step : plan.Steps)
    if (!(step.What == Step::FlushSave && flushed) && CarryOut(step, progress))
      return;
}
