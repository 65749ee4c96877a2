#include "RestoreLastGood.h"

#include <windows.h>

#include "FileSteps.h"
#include "MergeLock.h"
#include "Plan.h"
#include "SysUtils.h"

namespace {

std::string Failed(const std::string& step) {
  return step + ": " + SystemErrorMessage(GetLastError()) + ".";
}

// One step of the restore; empty when done, else why not.
std::string Do(const PlanStep& step, const OverlayFiles& files) {
  switch (step.What) {
  case Step::Refuse: return step.Message;
  case Step::SetAsideBeforeRestore:
    return CopyAside(step.From, step.To)
               ? ""
               : Failed("Cannot set " + step.From + " aside as " + step.To);
  case Step::RestoreLastGood:
    return CopyWholeOver(step.From, step.To)
               ? ""
               : Failed("Cannot put " + step.From + " back as " + step.To);
  case Step::RemoveRollbackCopy:
  case Step::RemoveNote:
    // A cut-short start's copy would be put back over the restored profile by the next start.
    return RemoveFile(step.To) ? ""
                               : Failed(files.LaunchProfile + " is back, but " + step.To +
                                        " cannot be removed and the next start may put it back; "
                                        "delete it");
  default: return "";
  }
}

} // namespace

std::string RestoreLastGoodCopy(const OverlayFiles& files, unsigned long lockWaitMs) {
  MergeLock lock(files.Folder, lockWaitMs);
  if (!lock.Held())
    return "A launcher is applying the list in this folder right now: try again in a moment.";
  Plan plan = PlanRestore(ReadFolder(files, false), files);
  for (const PlanStep& step : plan.Steps)
    if (std::string problem = Do(step, files); !problem.empty())
      return problem;
  return "";
}
