#include "StartSteps.h"

#include "FileSteps.h"
#include "MessageTexts.h"

void RaiseStepFailure(const Plan& start, const StepFailure& failure, unsigned long writeError) {
  std::string text = FailureText(failure, writeError);
  std::string change =
      failure.LostEntry.empty() || writeError != 0 ? "" : ChangeLineText(failure.LostFrom);
  // A launch profile that changed since it was judged, or that a rewrite left torn, is not known
  // to be whole.
  if (start.LaunchWhole && failure.Error != ErrorChangedSinceRead && !failure.Torn)
    throw EListNotApplied(ListNotAppliedText(text, change));
  throw EFCreateError(text, change);
}

// The plan ends at the step that failed, and the profile built aside goes with it.
void StartSteps::EndAt(const StepFailure& failure) const {
  if (Built)
    RemoveFile(Start.Aside());
  RaiseStepFailure(Start, failure, WriteError);
}

// The steps before the list (after: false) or after it (true), in the plan's order.
void StartSteps::Run(bool afterList) {
  bool after = false;
  for (const PlanStep& step : Start.Steps) {
    if (step.What == Step::ApplyList) {
      after = true;
      continue;
    }
    if (after != afterList)
      continue;
    if (step.What == Step::Refuse)
      throw EFCreateError(step.Message, step.Change);
    if (step.What == Step::StopMerge)
      throw EFOpenError(step.Message);
    if (std::optional<StepFailure> failure = CarryOut(step, Progress))
      EndAt(*failure);
    Built = step.What == Step::BuildAside || (Built && step.What != Step::PutInPlace);
  }
}

void StartSteps::BeforeList() { Run(false); }

std::string StartSteps::ListTarget() const {
  const PlanStep* apply = Start.Find(Step::ApplyList);
  return apply ? apply->To : "";
}

void StartSteps::AfterList(int writes, unsigned long writeError) {
  WriteError = writeError;
  if (Built && writes == 0 && Start.DropsUnwrittenCopy) {
    RemoveFile(Start.Aside()); // a temporary that stays, the next start removes
    Built = false;
  }
  if (Built)
    Run(true);
}
