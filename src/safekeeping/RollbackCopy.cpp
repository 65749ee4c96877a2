#include "RollbackCopy.h"

#include <windows.h>

#include "FileSteps.h"
#include "ProfileHealth.h"
#include "SysUtils.h"

namespace {

[[noreturn]] void RaiseCannotCreate(const std::string& path, unsigned long error) {
  throw EFCreateError(CreateErrorText(path, SystemErrorMessage(error)));
}

// The copy becomes the last good copy when it may, or is removed when the older last good copy is
// the better one; true when it is no longer under its own name.
bool DisposeOfCopy(const OverlayFiles& files) {
  if (JudgeForLastGood(files.RollbackCopy, files) != LastGoodVerdict::Replaces)
    return RemoveFile(files.RollbackCopy);
  return MoveOver(files.RollbackCopy, files.LastGoodCopy) && !FileExists(files.RollbackCopy);
}

// A finished start's copy and its note, cleared away; false with the system's reason.
bool ClearFinishedPair(const OverlayFiles& files) {
  return (!FileExists(files.RollbackCopy) || DisposeOfCopy(files)) &&
         RemoveFile(files.FinishedNote);
}

} // namespace

void RollbackCopy::Keep() {
  if (!FileExists(Files.LaunchProfile) || IsReadOnlyFile(Files.LaunchProfile))
    return;
  if (FileExists(Files.FinishedNote) && !ClearFinishedPair(Files)) {
    unsigned long error = GetLastError();
    std::string held = FileExists(Files.RollbackCopy) ? Files.RollbackCopy : Files.FinishedNote;
    throw ENoRollbackCopy(NoRollbackCopyText(held, SystemErrorMessage(error)));
  }
  if (!CopyWhole(Files.LaunchProfile, Files.RollbackCopy, true))
    throw ENoRollbackCopy(
        NoRollbackCopyText(Files.RollbackCopy, SystemErrorMessage(GetLastError())));
  Kept = true;
}

// The launch profile's new content reaches the disk before the copy is retired. Should the
// flush fail, the copy is retired all the same: kept as the last good copy, it is what a start
// restores when a power cut leaves the launch profile damaged.
void RollbackCopy::Retire() {
  if (!Kept)
    return;
  Kept = false;
  bool flushed = FlushToDisk(Files.LaunchProfile);
  if (DisposeOfCopy(Files) || WriteWholeFile(Files.FinishedNote, "finished\r\n"))
    return;
  unsigned long error = GetLastError();
  // Flushed, the launch profile needs no copy to come back from.
  if (flushed && RemoveFile(Files.RollbackCopy))
    return;
  RaiseCannotCreate(Files.FinishedNote, error);
}

void RecoverLeftRollbackCopy(const OverlayFiles& files) {
  if (FileExists(files.FinishedNote)) {
    // A finished start's copy is never put back. When it cannot be cleared away (held), both
    // stay, and this start's Keep says so and writes nothing.
    ClearFinishedPair(files);
    return;
  }
  if (FileExists(files.RollbackCopy) && !MoveOver(files.RollbackCopy, files.LaunchProfile))
    RaiseCannotCreate(files.LaunchProfile, GetLastError());
}
