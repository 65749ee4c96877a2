/*
 * Carries out a restore by hand: takes the merge lock, reads the folder, lets PlanRestore decide,
 * and runs the planned steps in order. Each step answers with a text, empty for success, and the
 * first text that is not empty ends the run and becomes the outcome's message.
 */
#include "RestoreLastGood.h"

#include <windows.h>

#include "FileSteps.h"
#include "MergeLock.h"
#include "Plan.h"
#include "SysUtils.h"

namespace {

// Why a step failed, and what stands then: nothing changed, or the launch profile as it was.
std::string Failed(const std::string& step, const std::string& standing = "Nothing was changed.") {
  // Reads the last error, so it must be called before another system call can replace that error.
  return step + ": " + SystemErrorMessage(GetLastError()) + ". " + standing;
}

// One step of the restore; empty when done, else why not. Files are named by their names: the
// checker names the folder above.
std::string Do(const PlanStep& step, const OverlayFiles& files) {
  std::string from = files.NameOf(step.From), to = files.NameOf(step.To);
  switch (step.What) {
  case Step::Refuse: return step.Message + " Nothing was changed.";
  case Step::DropLeftCopy:
    return RemoveFile(step.To) ? "" : Failed("Cannot remove the superseded copy " + to);
  case Step::SetAsideBeforeRestore:
    return CopyWhole(step.From, step.To, false, step.JudgedBytes())
               ? ""
               : Failed("Cannot set " + from + " aside as " + to);
  case Step::RestoreLastGood:
    // A set-aside copy may already exist by now, so the message vouches only for the launch
    // profile.
    return CopyWholeOver(step.From, step.To, step.JudgedBytes())
               ? ""
               : Failed("Cannot put " + from + " back as " + to, to + " is as it was.");
  default: return "";
  }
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
  // Taken before the folder is read and kept in scope until the return, so the plan and its steps
  // fall under the same lock.
  MergeLock lock(files.Folder, lockWaitMs);
  if (!lock.Held())
    return {false, LockProblem(lock)};
  Plan plan = PlanRestore(ReadFolder(files, false), files);
  std::string done =
      files.NameOf(files.LastGoodCopy) + " is back as " + files.NameOf(files.LaunchProfile);
  for (const PlanStep& step : plan.Steps) {
    // Steps done before the failing one are not undone.
    if (std::string problem = Do(step, files); !problem.empty())
      return {false, problem};
    if (step.What == Step::SetAsideBeforeRestore)
      done += "; the file it replaced is kept as " + files.NameOf(step.To);
  }
  return {true, done + "."};
}
