#include "RollbackCopy.h"

#include <windows.h>

#include <utility>

#include "Exceptions.h"
#include "ProfileHealth.h"
#include "SysUtils.h"
#include "WholeFileCopy.h"

namespace {

// The launch profile cannot be made whole: the file step just failed for the system's reason.
[[noreturn]] void RaiseCannotCreate(const OverlayFiles& files, unsigned long error) {
  throw EFCreateError(CreateErrorText(files.LaunchProfile, SystemErrorMessage(error)));
}

} // namespace

// The launch profile's new content reaches the disk before its copy goes: a power cut in between
// then leaves the one or the other whole.
RollbackCopy::~RollbackCopy() {
  if (!Kept)
    return;
  FlushToDisk(Files.LaunchProfile);
  RemoveFile(Files.RollbackCopy);
}

void RollbackCopy::RecoverInterrupted() {
  RemoveFile(Files.LaunchProfile + ".tmp"); // a seed cut short
  RemoveFile(Files.RollbackCopy + ".tmp");  // a copy cut short while being made
  if (FileExists(Files.RollbackCopy) && !MoveOver(Files.RollbackCopy, Files.LaunchProfile))
    RaiseCannotCreate(Files, GetLastError());
}

void RollbackCopy::KeepBeforeWriting() {
  if (std::exchange(Tried, true) || IsReadOnlyFile(Files.LaunchProfile) ||
      !FileExists(Files.LaunchProfile))
    return;
  Kept = CopyWhole(Files.LaunchProfile, Files.RollbackCopy, true);
}

void SetAsideDamagedLaunchProfile(const OverlayFiles& files) {
  if (FindDamage(files.LaunchProfile, TIniFile(files.GameProfile)) == ProfileDamage::None)
    return;
  RemoveFile(files.DamagedCopy);
  MoveOver(files.LaunchProfile, files.DamagedCopy);
}

void SeedLaunchProfile(const OverlayFiles& files) {
  if (FileExists(files.LaunchProfile) || !FileExists(files.GameProfile))
    return;
  if (CopyWhole(files.GameProfile, files.LaunchProfile, false))
    return;
  unsigned long error = GetLastError();
  if (!FileExists(files.LaunchProfile)) // not made meanwhile by another program either
    RaiseCannotCreate(files, error);
}
