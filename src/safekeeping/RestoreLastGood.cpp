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
  case FileOperation::CreateIn: return "create a new file in";
  case FileOperation::Replace: return "replace";
  case FileOperation::Flush: return "write to the disk";
  case FileOperation::Write: return "write";
  case FileOperation::Remove: return "remove";
  }
  return "";
}

// Why the step failed, and what stands then. Files are named by their names: the checker names
// the folder above. keptAs: where the launch profile's bytes were set aside.
std::string Failed(const StepFailure& failure, const PlanStep& step, const OverlayFiles& files,
                   const std::string& keptAs) {
  std::string launch = files.NameOf(files.LaunchProfile);
  std::string standing =
      step.What == Step::SetAsideBeforeRestore || step.What == Step::RemoveLeftover
          ? "Nothing was changed."
      : failure.Torn ? launch + " is damaged now; what it held is kept as " + keptAs +
                           ", and the next start repairs it."
                     : launch + " is as it was.";
  return "Cannot " + std::string(Doing(failure.Operation)) + " " + files.NameOf(failure.File) +
         ": " + SystemErrorMessage(failure.Error) + ". " + standing;
}

std::string LockProblem(const MergeLock& lock) {
  // An open error of zero means the lock could be opened but another holder kept it through the
  // wait.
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
  MergeLock written(WrittenFolderOf(files), lockWaitMs);
  if (!written.Held())
    return {false, LockProblem(written)};
  Plan plan = PlanRestore(ReadFolder(files, false), files);
  std::string done =
      files.NameOf(files.LastGoodCopy) + " is back as " + files.NameOf(files.LaunchProfile);
  PlanProgress progress;
  std::string keptAs;
  for (const PlanStep& step : plan.Steps) {
    if (step.What == Step::Refuse)
      return {false, step.Message + " Nothing was changed."};
    if (std::optional<StepFailure> failure = CarryOut(step, progress)) {
      RemoveFile(plan.Aside());
      return {false, Failed(*failure, step, files, keptAs)};
    }
    if (step.What == Step::SetAsideBeforeRestore) {
      keptAs = files.NameOf(step.To);
      done += "; the file it replaced is kept as " + keptAs;
    }
  }
  return {true, done + "."};
}
