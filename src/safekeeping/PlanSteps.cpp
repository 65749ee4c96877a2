#include "PlanSteps.h"

#include <windows.h>

#include "FileSteps.h"
#include "MessageTexts.h"
#include "ProfileRules.h"
#include "SysUtils.h"

namespace {

using Failure = std::optional<StepFailure>;

Failure Failed(FileOperation operation, const std::string& file,
               unsigned long error = GetLastError()) {
  return StepFailure{operation, OverlayFiles::Standing(file), error, false, {}, {}};
}

// The file a copy was making could not be created: a temporary beside the file it stands for,
// when that file exists, is a new file its folder did not take.
Failure NotCreated(FileOperation making, const std::string& to, unsigned long error) {
  std::string standing = OverlayFiles::Standing(to);
  if (making != FileOperation::Create || standing == to || !FileExists(standing))
    return Failed(making, to, error);
  std::string folder = OverlayFiles::FolderOf(to);
  if (folder.size() > 3) // "C:\" stays as it is
    folder.pop_back();
  return Failed(FileOperation::CreateIn, folder, error);
}

// A copy that failed: its source when that cannot be read or changed since it was judged, else
// the file it was making.
Failure CopyFailed(const PlanStep& step, FileOperation making) {
  unsigned long error = GetLastError();
  if (error == ErrorChangedSinceRead)
    return Failed(FileOperation::Read, step.From, error);
  if (unsigned long unreadable = WhyUnreadableNow(step.From))
    return Failed(FileOperation::Read, step.From, unreadable);
  return NotCreated(making, step.To, error);
}

// A copy made that cannot be read back fails as a read of the copy.
Failure Copied(Copy done, const PlanStep& step, FileOperation making) {
  if (done == Copy::NotReadBack)
    return Failed(FileOperation::Read, step.To);
  return done == Copy::Made ? Failure() : CopyFailed(step, making);
}

// The first entry of the base that a profile built whole by its bytes lacks, and the base; none
// when the result is damaged otherwise or the base is no longer what was judged.
void NameLostEntry(const PlanStep& step, const ProfileFacts& built, StepFailure& failure) {
  const ProfileFacts& base = step.About.Facts;
  bool wholeBytes = built.Damage == ProfileDamage::None || built.Damage == base.Damage;
  if (!wholeBytes || (!built.EndsInLineEnd && base.EndsInLineEnd))
    return;
  std::optional<std::string> bytes = ReadWholeFile(step.From);
  if (!bytes || BytesFingerprint(*bytes) != base.Fingerprint)
    return;
  std::vector<std::string> lost = LostEntries(*bytes, built);
  if (!lost.empty()) {
    failure.LostEntry = lost.front();
    failure.LostFrom = step.From;
  }
}

// The profile built aside, read back once: it goes in place only when it holds its base whole.
// Where there is no launch profile yet, the failure is one to create it.
Failure JudgeBuilt(const PlanStep& step, PlanProgress& progress) {
  std::optional<std::string> built = ReadWholeFile(step.To);
  if (!built)
    return Failed(FileOperation::Read, step.To);
  ProfileFacts facts = FactsOfBytes(*built);
  if (!HoldsItsBaseWhole(facts, step.About.Facts)) {
    Failure failure = Failed(WriteOrCreate(step.To), step.To, ErrorBuiltDamaged);
    NameLostEntry(step, facts, *failure);
    return failure;
  }
  progress.JudgedBuilt = facts.Fingerprint;
  return {};
}

Failure RemoveLeftover(const PlanStep& step) {
  if (RemoveFile(step.To))
    return {};
  unsigned long error = GetLastError();
  return StepFailure{FileOperation::Remove, step.To, error, false, {}, {}};
}

// The bytes judged in the launch profile's place, while that still holds what was judged: read
// once through a hold that keeps other writers off the temporary until it is gone. When both hold
// the same bytes, only the temporary goes.
Failure PutInPlace(const PlanStep& step, const PlanProgress& progress) {
  KernelHandle hold;
  std::optional<std::string> built = ReadHeld(step.From, hold);
  if (!built)
    return Failed(FileOperation::Read, step.From);
  uint64_t fingerprint = BytesFingerprint(*built);
  if (fingerprint != progress.JudgedBuilt)
    return Failed(FileOperation::Write, step.From, ErrorBuiltDamaged); // not what was judged
  std::optional<uint64_t> judged = step.JudgedBytes();
  if (fingerprint == judged) {
    RemoveFile(step.From); // a temporary that stays, the next start removes
    return {};
  }
  Rewritten rewritten = Rewritten::NotWritten;
  if (step.InPlace) { // the launch profile's own file rewritten; the temporary then goes
    rewritten = RewriteInPlace(step.To, *built, judged);
    if (rewritten == Rewritten::Whole)
      RemoveFile(step.From); // a temporary that stays, the next start removes
  } else {
    bool unchanged = step.About.Present
                         ? HoldsJudgedBytes(step.To, judged)
                         : !FileExists(step.To) || (SetLastError(ErrorChangedSinceRead), false);
    if (unchanged && MoveOverKeepingMark(step.From, step.To))
      rewritten = Rewritten::Whole;
  }
  if (rewritten == Rewritten::Whole)
    return {};
  Failure failure = Failed(FileOperation::Replace, step.To);
  failure->Torn = rewritten == Rewritten::Torn;
  return failure;
}

} // namespace

std::optional<StepFailure> CarryOut(const PlanStep& step, PlanProgress& progress) {
  switch (step.What) {
  case Step::RemoveLeftover: return RemoveLeftover(step);
  case Step::SetDamagedAside:
  case Step::SetAsideBeforeRestore:
    return Copied(CopyWhole(step.From, step.To, false, step.JudgedBytes()), step,
                  FileOperation::Create);
  case Step::MoveDamagedAside:
  case Step::KeepBeforeReset:
    return MoveAside(step.From, step.To) ? Failure() : Failed(FileOperation::Create, step.To);
  case Step::KeepLastGood: {
    FileOperation making = FileExists(step.To) ? FileOperation::Replace : FileOperation::Create;
    return Copied(CopyWhole(step.From, step.To, true, step.JudgedBytes()), step, making);
  }
  case Step::BuildAside:
    return Copied(CopyAside(step.From, step.To, step.JudgedBytes(), step.ReadOnly), step,
                  FileOperation::Create);
  case Step::FlushAside:
  case Step::FlushSave:
    return FlushFile(step.To) ? Failure() : Failed(FileOperation::Flush, step.To);
  case Step::JudgeBuilt: return JudgeBuilt(step, progress);
  case Step::PutInPlace: return PutInPlace(step, progress);
  case Step::ApplyList:
  case Step::Refuse:
  case Step::StopMerge: return {};
  }
  return {};
}

FileOperation WriteOrCreate(const std::string& built) {
  return FileExists(OverlayFiles::Standing(built)) ? FileOperation::Write : FileOperation::Create;
}

std::string FailureText(const StepFailure& failure, unsigned long writeError) {
  bool writeSaysWhy = failure.Error == ErrorBuiltDamaged && writeError != 0;
  std::string why = SystemErrorMessage(writeSaysWhy ? writeError : failure.Error);
  if (!writeSaysWhy && !failure.LostEntry.empty())
    why += LostEntryText(failure.LostEntry, failure.LostFrom);
  switch (failure.Operation) {
  case FileOperation::Read: return OpenErrorText(failure.File, why);
  case FileOperation::Create: return CreateErrorText(failure.File, why);
  case FileOperation::CreateIn: return NewFileErrorText(failure.File, why);
  case FileOperation::Replace: return ReplaceErrorText(failure.File, why);
  case FileOperation::Flush: return FlushErrorText(failure.File, why);
  case FileOperation::Write: return WriteErrorText(failure.File, why);
  case FileOperation::Remove: return RemoveErrorText(failure.File, why);
  }
  return why;
}
