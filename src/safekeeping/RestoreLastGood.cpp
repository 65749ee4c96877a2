#include "RestoreLastGood.h"

#include "FileSteps.h"
#include "MergeLock.h"
#include "PlanSteps.h"
#include "SysUtils.h"

namespace {

const char* Doing(FileOperation operation) {
  switch (operation) {
  case FileOperation::Read: return "read";
  case FileOperation::Create: return "create";
  case FileOperation::Replace: return "replace";
  case FileOperation::Flush: return "write to the disk";
  case FileOperation::Write: return "write";
  case FileOperation::Remove: return "remove";
  }
  return "";
}

// Why the step failed, and what stands then. Files are named by their names: the checker names
// the folder above.
std::string Failed(const StepFailure& failure, const PlanStep& step, const OverlayFiles& files) {
  std::string standing =
      step.What == Step::SetAsideBeforeRestore || step.What == Step::RemoveLeftover
          ? "Nothing was changed."
          : files.NameOf(files.LaunchProfile) + " is as it was.";
  return "Cannot " + std::string(Doing(failure.Operation)) + " " + files.NameOf(failure.File) +
         ": " + SystemErrorMessage(failure.Error) + ". " + standing;
}

std::string LockProblem(const MergeLock& lock) {
  if (unsigned long error = lock.OpenError())
    return "The folder's merge lock cannot be had (" + SystemErrorMessage(error) +
           "), so nothing was changed.";
  return "A launcher is applying the list in this folder right now: try again in a moment. "
         "Nothing was changed.";
}

} // namespace

RestoreOutcome RestoreLastGoodCopy(const OverlayFiles& files, unsigned long lockWaitMs) {
  MergeLock lock(files.Folder, lockWaitMs);
  if (!lock.Held())
    return {false, LockProblem(lock)};
  Plan plan = PlanRestore(ReadFolder(files, false), files);
  std::string done =
      files.NameOf(files.LastGoodCopy) + " is back as " + files.NameOf(files.LaunchProfile);
  for (const PlanStep& step : plan.Steps) {
    if (step.What == Step::Refuse)
      return {false, step.Message + " Nothing was changed."};
    if (std::optional<StepFailure> failure = CarryOut(step)) {
      RemoveFile(plan.Aside());
      return {false, Failed(*failure, step, files)};
    }
    if (step.What == Step::SetAsideBeforeRestore)
      done += "; the file it replaced is kept as " + files.NameOf(step.To);
  }
  return {true, done + "."};
}
