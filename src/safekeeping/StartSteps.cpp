#include "StartSteps.h"

#include <windows.h>

#include <algorithm>

#include "FileSteps.h"
#include "MessageTexts.h"
#include "SysUtils.h"

namespace {

[[noreturn]] void RaiseCannotCreate(const std::string& path, unsigned long error) {
  throw EFCreateError(CreateErrorText(path, SystemErrorMessage(error)));
}

} // namespace

void StartSteps::BeforeList() {
  for (const PlanStep& step : Steps) {
    if (step.What == Step::ApplyList)
      return;
    Do(step);
  }
}

// A finished start's copy moved over the last good copy or removed, then its note; false, with
// the system's reason, at the first step that fails (the note stays while the copy does).
bool StartSteps::ClearFinishedPair() const {
  for (const PlanStep& step : Steps) {
    bool done = true;
    if (step.What == Step::KeepFinishedCopy) // moved already when an earlier try got that far
      done = !FileExists(step.From) || (MoveOver(step.From, step.To) && !FileExists(step.From));
    else if (step.What == Step::DropFinishedCopy || step.What == Step::RemoveFinishedNote)
      done = RemoveFile(step.To);
    if (!done)
      return false;
  }
  return true;
}

void StartSteps::Do(const PlanStep& step) {
  switch (step.What) {
  case Step::RemoveLeftover: RemoveFile(step.To); return;
  case Step::KeepFinishedCopy:
  case Step::DropFinishedCopy:
  case Step::RemoveFinishedNote:
    // The pair is cleared at once; when another program holds it, it stays, and keeping this
    // start's copy tries again.
    if (!FinishedPairCleared)
      FinishedPairCleared = ClearFinishedPair();
    return;
  case Step::PutBack:
    if (!MoveOver(step.From, step.To))
      RaiseCannotCreate(Files.LaunchProfile, GetLastError());
    return;
  case Step::SetDamagedAside:
  case Step::MoveDamagedAside: {
    bool copy = step.What == Step::SetDamagedAside;
    if (!RemoveFile(step.To) ||
        !(copy ? CopyAside(step.From, step.To) : MoveOver(step.From, step.To)))
      RaiseCannotCreate(Files.LaunchProfile, GetLastError());
    return;
  }
  case Step::Repair:
    if (!CopyWholeOver(step.From, step.To))
      RaiseCannotCreate(Files.LaunchProfile, GetLastError());
    return;
  case Step::Seed:
    if (!CopyWhole(step.From, step.To, false) && !FileExists(step.To)) // nor made meanwhile
      RaiseCannotCreate(Files.LaunchProfile, GetLastError());
    return;
  case Step::Refuse: throw EFCreateError(step.Message);
  case Step::StopMerge: throw EFOpenError(step.Message);
  case Step::KeepCopy: KeepCopy(step); return;
  default: return;
  }
}

void StartSteps::KeepCopy(const PlanStep& step) {
  bool finishedPair = std::any_of(Steps.begin(), Steps.end(), [](const PlanStep& other) {
    return other.What == Step::RemoveFinishedNote;
  });
  if (finishedPair && !FinishedPairCleared && !(FinishedPairCleared = ClearFinishedPair())) {
    unsigned long error = GetLastError();
    std::string held = FileExists(Files.RollbackCopy) ? Files.RollbackCopy : Files.FinishedNote;
    throw ENoRollbackCopy(NoRollbackCopyText(held, SystemErrorMessage(error)));
  }
  if (!CopyWhole(step.From, step.To, true))
    throw ENoRollbackCopy(NoRollbackCopyText(step.To, SystemErrorMessage(GetLastError())));
  Kept = true;
}

// The copy moved over the last good copy, or removed; true when it is no longer under its name.
bool StartSteps::Retire(const PlanStep& step) const {
  if (step.What == Step::RetireCopy)
    return MoveOver(step.From, step.To) && !FileExists(step.From);
  return RemoveFile(step.To);
}

// The launch profile's new content reaches the disk before the copy is retired. Should the
// flush fail, the copy is retired all the same: kept as the last good copy, it is what a start
// restores when a power cut leaves the launch profile damaged.
void StartSteps::AfterList() {
  if (!Kept)
    return;
  Kept = false;
  bool flushed = FlushToDisk(Files.LaunchProfile);
  auto retire = std::find_if(Steps.begin(), Steps.end(), [](const PlanStep& step) {
    return step.What == Step::RetireCopy || step.What == Step::DropCopy;
  });
  if ((retire != Steps.end() && Retire(*retire)) ||
      WriteWholeFile(Files.FinishedNote, "finished\r\n"))
    return;
  unsigned long error = GetLastError();
  // Flushed, the launch profile needs no copy to come back from.
  if (flushed && RemoveFile(Files.RollbackCopy))
    return;
  RaiseCannotCreate(Files.FinishedNote, error);
}
