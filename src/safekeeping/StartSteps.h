// Carrying out a start's plan (Plan.h) through the file steps, under the folder's merge lock.
// Before the list: what the last start left is put right, the launch profile made whole, and a
// whole copy of it kept (the profile service rewrites the whole file for every value, so a start
// cut short between two of its writes can leave it empty or cut off). After the list, on every
// path: the launch profile flushed, and the copy retired as the last good copy, or removed when
// the older last good copy is the better one. A copy found at the next start without that
// retirement belongs to a start that was cut short, and only then is it put back.
#pragma once

#include "Exceptions.h"
#include "Plan.h"

// No copy to come back from could be kept: nothing is written into the launch profile, and the
// game starts on it as it is.
class ENoRollbackCopy : public Exception {
  using Exception::Exception;
};

class StartSteps {
public:
  StartSteps(const Plan& plan, const OverlayFiles& files) : Steps(plan.Steps), Files(files) {}
  StartSteps(const StartSteps&) = delete;
  StartSteps& operator=(const StartSteps&) = delete;

  // Every step up to the list, in the plan's order. A step that fails ends the plan where it
  // stands, and no later step runs: EFCreateError, naming the launch profile and the reason (the
  // file at fault and the system's text), when the launch profile was still to be made whole
  // (nothing may then be written, and the game must not be started on a profile it would have to
  // invent); ENoRollbackCopy when it is whole as it is and only this start's copy, or the finished
  // pair before it, could not be dealt with. A refused plan raises its own message: EFCreateError
  // for a refusal, EFOpenError when the game profile cannot be read, ENoRollbackCopy when the
  // list waits.
  void BeforeList();

  // After the list, on every path (an error that ended the list included: the values written
  // before it stay written, so that start finished too): flushes the launch profile, then
  // retires the copy as planned. When it can be neither moved nor removed, a note beside it says
  // that its start finished; when that cannot be written either, the copy is removed if the
  // launch profile was flushed. Only when all of that fails does it raise EFCreateError naming
  // the copy: it would be put back over the game's next save, so the game must not be started.
  void AfterList();

private:
  bool Do(const PlanStep& step);
  [[noreturn]] void EndAt(size_t failed) const;
  bool Retire(const PlanStep& step) const;

  std::vector<PlanStep> Steps;
  OverlayFiles Files;
  bool Kept = false; // this start made its copy and has not retired it
};
