// Carrying out a start's plan (Plan.h) through the one executor (PlanSteps.h), under the folder's
// merge lock. Before the list: the leftovers removed, a damaged launch profile set aside, the
// base kept as the last good copy when the plan says so, and copied aside. After the list, on
// every path: the profile built aside flushed and put in the launch profile's place in one step.
// The launch profile itself is never written: a start cut short leaves it as it was.
#pragma once

#include "Exceptions.h"
#include "Plan.h"
#include "PlanSteps.h"

// A step failed while the launch profile was whole as it was: the settings list is not applied,
// and the game starts on the profile as it is.
class EListNotApplied : public Exception {
  using Exception::Exception;
};

// What a start raises for a step of its plan that failed (see StartSteps::BeforeList), worded by
// FailureText; writeError as AfterList takes it. Where the folder's own contents refuse every
// start (a lost entry), EFCreateError carries what to change, and EListNotApplied says it.
[[noreturn]] void RaiseStepFailure(const Plan& start, const StepFailure& failure,
                                   unsigned long writeError);

class StartSteps {
public:
  StartSteps(const Plan& plan, const OverlayFiles& files) : Start(plan), Files(files) {}
  StartSteps(const StartSteps&) = delete;
  StartSteps& operator=(const StartSteps&) = delete;

  // Every step up to the list, in the plan's order; a refused plan raises its own message
  // (EFCreateError for a refusal, EFOpenError when the game profile cannot be read). A step that
  // fails ends the plan where it stands, and no later step runs: EListNotApplied, with what
  // failed, when the launch profile was whole as it was (the game may start on it), else
  // EFCreateError (the game must not start on a profile it would have to invent).
  void BeforeList();

  // Where the list is written: the profile built aside; empty when the plan has no list.
  std::string ListTarget() const;

  // After the list, on every path (an error that ended the list included: the values written
  // before it are put in place too): the profile built aside flushed, read back and judged, and
  // put in place when it holds its base whole. A step that fails raises as in BeforeList, the
  // launch profile as it was. writes: the values the list went to write; without any, the copy
  // goes where the plan says it drops an unwritten copy. writeError: the system's reason when a
  // profile write ended the list, which then says why a damaged result is not put in place.
  void AfterList(int writes, unsigned long writeError = 0);

private:
  void Run(bool afterList);
  [[noreturn]] void EndAt(const StepFailure& failure) const;

  const Plan& Start;
  OverlayFiles Files;
  bool Built = false; // the profile built aside is there, and not yet put in place
  PlanProgress Progress;
  unsigned long WriteError = 0;
};
