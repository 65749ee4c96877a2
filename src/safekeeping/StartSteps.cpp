#include "StartSteps.h"

#include <windows.h>

#include <algorithm>

#include "FileSteps.h"
#include "MessageTexts.h"
#include "SysUtils.h"

namespace {

[[noreturn]] void RaiseCannotCreate(const std::string& path, const std::string& reason) {
  throw EFCreateError(CreateErrorText(path, reason));
}

} // namespace

void StartSteps::BeforeList() {
  for (size_t i = 0; i < Steps.size() && Steps[i].What != Step::ApplyList; ++i)
    if (!Do(Steps[i]))
      EndAt(i);
}

// The plan ends at the step that failed: the launch profile as the steps before it left it.
void StartSteps::EndAt(size_t failed) const {
  unsigned long error = GetLastError();
  std::string why = SystemErrorMessage(error);
  const PlanStep& step = Steps[failed];
  // The file it names: the launch profile for a step that writes it, the copy being made, or
  // the file being moved or removed.
  bool namesTo = step.What == Step::KeepCopy || step.From.empty() || step.To == Files.LaunchProfile;
  const std::string& file = namesTo ? step.To : step.From;
  // A launch profile that changed since it was judged is not known to be whole.
  bool whole = error != ErrorChangedSinceRead &&
               std::none_of(Steps.begin() + failed, Steps.end(), [](const PlanStep& later) {
                 return MakesLaunchProfileWhole(later.What);
               });
  if (whole)
    throw ENoRollbackCopy(NoRollbackCopyText(file, why));
  RaiseCannotCreate(Files.LaunchProfile, file == Files.LaunchProfile ? why : file + ": " + why);
}

// One step; false, with the system's reason as the last error, when it failed.
bool StartSteps::Do(const PlanStep& step) {
  switch (step.What) {
  case Step::RemoveLeftover:
    RemoveFile(step.To); // when it stays, the copy that needs the name removes it or fails
    return true;
  case Step::KeepFinishedCopy: return MoveOver(step.From, step.To) && !FileExists(step.From);
  case Step::DropLeftCopy:
  case Step::DropFinishedCopy:
  case Step::RemoveFinishedNote: return RemoveFile(step.To);
  case Step::PutBack: return MoveOver(step.From, step.To);
  case Step::SetDamagedAside: return CopyWhole(step.From, step.To, false, step.JudgedBytes());
  case Step::MoveDamagedAside: return MoveOver(step.From, step.To);
  case Step::Repair:
  case Step::RepairFromGame: return CopyWholeOver(step.From, step.To, step.JudgedBytes());
  case Step::Seed: // made meanwhile by another program: the next start judges it
    return CopyWhole(step.From, step.To, false, step.JudgedBytes()) || FileExists(step.To);
  case Step::Refuse: throw EFCreateError(step.Message);
  case Step::StopMerge: throw EFOpenError(step.Message);
  case Step::SkipList: throw ENoRollbackCopy(step.Message);
  case Step::KeepCopy: return Kept = CopyWhole(step.From, step.To, true, step.JudgedBytes());
  default: return true;
  }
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
  std::string why = SystemErrorMessage(GetLastError());
  // Flushed, the launch profile needs no copy to come back from.
  if (flushed && RemoveFile(Files.RollbackCopy))
    return;
  // The copy stays, to be put back by the next start; the game must not save over it meanwhile.
  throw EFCreateError(RemoveErrorText(Files.RollbackCopy, why));
}
