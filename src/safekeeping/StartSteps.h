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

  // Every step up to the list. Raises EFCreateError naming the launch profile and the reason
  // when it cannot be made whole (refused, or a step failed after its retries: nothing may then
  // be written, and the game must not be started on a profile it would have to invent);
  // EFOpenError when the game profile cannot be read; ENoRollbackCopy, naming the file and the
  // reason, when a launch profile that can be written gets no copy (the copy cannot be made, or
  // a finished start's copy or note cannot be cleared away: that is tried once more first).
  void BeforeList();

  // After the list, on every path (an error that ended the list included: the values written
  // before it stay written, so that start finished too): flushes the launch profile, then
  // retires the copy as planned. When it can be neither moved nor removed, a note beside it says
  // that its start finished; when that cannot be written either, the copy is removed if the
  // launch profile was flushed. Only when all of that fails does it raise EFCreateError naming
  // the note: the copy would be put back over the game's next save, so the game must not be
  // started.
  void AfterList();

private:
  void Do(const PlanStep& step);
  bool ClearFinishedPair() const;
  void KeepCopy(const PlanStep& step);
  bool Retire(const PlanStep& step) const;

  std::vector<PlanStep> Steps;
  OverlayFiles Files;
  bool FinishedPairCleared = false;
  bool Kept = false; // this start made its copy and has not retired it
};
