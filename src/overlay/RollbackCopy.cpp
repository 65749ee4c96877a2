#include "RollbackCopy.h"

#include <windows.h>

#include "Exceptions.h"
#include "FileSteps.h"
#include "SysUtils.h"

namespace {

[[noreturn]] void RaiseCannotCreate(const std::string& path, unsigned long error) {
  throw EFCreateError(CreateErrorText(path, SystemErrorMessage(error)));
}

// The copy becomes the last good copy; true when it is no longer under its own name.
bool RenameToLastGood(const OverlayFiles& files) {
  return MoveOver(files.RollbackCopy, files.LastGoodCopy) && !FileExists(files.RollbackCopy);
}

} // namespace

RollbackCopy::~RollbackCopy() {
  if (Kept)
    TryRetire();
}

void RollbackCopy::Keep() {
  if (!FileExists(Files.LaunchProfile) || IsReadOnlyFile(Files.LaunchProfile) ||
      FileExists(Files.FinishedNote))
    return;
  Kept = CopyWhole(Files.LaunchProfile, Files.RollbackCopy, true);
}

// The launch profile's new content reaches the disk before the copy is retired. Should the
// flush fail, the copy is retired all the same: kept as the last good copy, it is what a start
// restores when a power cut leaves the launch profile damaged.
bool RollbackCopy::TryRetire() {
  Kept = false;
  FlushToDisk(Files.LaunchProfile);
  return RenameToLastGood(Files) || WriteWholeFile(Files.FinishedNote, "finished\r\n");
}

void RollbackCopy::Retire() {
  if (Kept && !TryRetire())
    RaiseCannotCreate(Files.FinishedNote, GetLastError());
}

void RecoverLeftRollbackCopy(const OverlayFiles& files) {
  bool finished = FileExists(files.FinishedNote);
  if (!FileExists(files.RollbackCopy)) {
    if (finished)
      RemoveFile(files.FinishedNote);
    return;
  }
  if (finished) {
    // Still held: both stay for a later start, and this start keeps no copy of its own.
    if (RenameToLastGood(files))
      RemoveFile(files.FinishedNote);
    return;
  }
  if (!MoveOver(files.RollbackCopy, files.LaunchProfile))
    RaiseCannotCreate(files.LaunchProfile, GetLastError());
}
