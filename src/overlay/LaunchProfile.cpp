#include "LaunchProfile.h"

#include <windows.h>

#include "Exceptions.h"
#include "FileSteps.h"
#include "IniFile.h"
#include "ProfileHealth.h"
#include "RollbackCopy.h"
#include "SysUtils.h"

namespace {

[[noreturn]] void RaiseCannotCreate(const OverlayFiles& files, unsigned long error) {
  throw EFCreateError(CreateErrorText(files.LaunchProfile, SystemErrorMessage(error)));
}

void RemoveLeftTemporaries(const OverlayFiles& files) {
  RemoveFile(files.LaunchProfile + ".tmp"); // a seed or restore cut short
  RemoveFile(files.RollbackCopy + ".tmp");  // a copy cut short while being made
}

// True when the launch profile was damaged and is now set aside.
bool SetAsideDamage(const OverlayFiles& files) {
  if (FindDamage(files.LaunchProfile, TIniFile(files.GameProfile)) == ProfileDamage::None)
    return false;
  if (!RemoveFile(files.DamagedCopy) || !MoveOver(files.LaunchProfile, files.DamagedCopy))
    RaiseCannotCreate(files, GetLastError());
  return true;
}

// Copies from over the missing launch profile, whole or not at all.
void CopyIntoPlace(const OverlayFiles& files, const std::string& from) {
  if (CopyWhole(from, files.LaunchProfile, false))
    return;
  unsigned long error = GetLastError();
  if (!FileExists(files.LaunchProfile)) // not made meanwhile by another program either
    RaiseCannotCreate(files, error);
}

} // namespace

void MakeLaunchProfileWhole(const OverlayFiles& files) {
  RemoveLeftTemporaries(files);
  RecoverLeftRollbackCopy(files);
  bool damaged = SetAsideDamage(files);
  if (FileExists(files.LaunchProfile))
    return;
  if (damaged && IsHealthyFile(files.LastGoodCopy))
    CopyIntoPlace(files, files.LastGoodCopy);
  else if (FileExists(files.GameProfile))
    CopyIntoPlace(files, files.GameProfile);
}

void RequireReadableGameProfile(const OverlayFiles& files) {
  if (!FileExists(files.GameProfile))
    return;
  if (unsigned long error = WhyUnreadable(files.GameProfile))
    throw EFOpenError(OpenErrorText(files.GameProfile, SystemErrorMessage(error)));
}
