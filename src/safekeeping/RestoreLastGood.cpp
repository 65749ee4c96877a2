#include "RestoreLastGood.h"

#include <windows.h>

#include "FileSteps.h"
#include "MergeLock.h"
#include "Plan.h"
#include "SysUtils.h"
#include "WideText.h"

namespace {

// Why a step failed, and what stands then: nothing changed, or the launch profile as it was.
std::string Failed(const std::string& step, const std::string& standing = "Nothing was changed.") {
  return step + ": " + SystemErrorMessage(GetLastError()) + ". " + standing;
}

// The last good copy put in the launch profile's place; a read-only mark the launch profile had
// goes back on, whether the copy was made or not.
bool RestoreKeepingReadOnly(const PlanStep& step) {
  bool restored = CopyWholeOver(step.From, step.To);
  DWORD error = GetLastError();
  if (step.About.ReadOnly) {
    std::wstring path = Wide(step.To);
    SetFileAttributesW(path.c_str(), GetFileAttributesW(path.c_str()) | FILE_ATTRIBUTE_READONLY);
  }
  SetLastError(error);
  return restored;
}

// One step of the restore; empty when done, else why not.
std::string Do(const PlanStep& step) {
  switch (step.What) {
  case Step::Refuse: return step.Message + " Nothing was changed.";
  case Step::SetAsideBeforeRestore:
    return CopyWhole(step.From, step.To, false)
               ? ""
               : Failed("Cannot set " + step.From + " aside as " + step.To);
  case Step::RestoreLastGood:
    return RestoreKeepingReadOnly(step) ? ""
                                        : Failed("Cannot put " + step.From + " back as " + step.To,
                                                 step.To + " is as it was.");
  default: return "";
  }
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
  std::string done = files.LastGoodCopy + " is back as " + files.LaunchProfile;
  for (const PlanStep& step : plan.Steps) {
    if (std::string problem = Do(step); !problem.empty())
      return {false, problem};
    if (step.What == Step::SetAsideBeforeRestore)
      done += "; the file it replaced is kept as " + step.To;
  }
  return {true, done + "."};
}
