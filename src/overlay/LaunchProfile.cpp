#include "LaunchProfile.h"

#include <windows.h>

#include <optional>

#include "Exceptions.h"
#include "FileSteps.h"
#include "IniFile.h"
#include "ProfileHealth.h"
#include "RollbackCopy.h"
#include "SysUtils.h"
#include "WideText.h"

namespace {

[[noreturn]] void RaiseCannotCreate(const OverlayFiles& files, unsigned long error) {
  throw EFCreateError(CreateErrorText(files.LaunchProfile, SystemErrorMessage(error)));
}

void RemoveLeftTemporaries(const OverlayFiles& files) {
  RemoveFile(files.LaunchProfile + ".tmp"); // a seed or restore cut short
  RemoveFile(files.RollbackCopy + ".tmp");  // a copy cut short while being made
}

// Whether the launch profile is there and damaged. One that cannot be read cannot be judged,
// and nothing may be written into it while it may be damaged.
bool IsDamaged(const OverlayFiles& files) {
  if (!FileExists(files.LaunchProfile))
    return false;
  std::optional<std::string> bytes = ReadWholeFile(files.LaunchProfile);
  if (!bytes)
    RaiseCannotCreate(files, GetLastError());
  return DamageOfLaunchProfile(*bytes, TIniFile(files.GameProfile)) != ProfileDamage::None;
}

// The last good copy when it is whole, else the game profile. A last good copy that cannot be
// read cannot be judged: the choice waits for a start that can read it.
std::string RepairSource(const OverlayFiles& files) {
  if (!FileExists(files.LastGoodCopy))
    return files.GameProfile;
  std::optional<std::string> bytes = ReadWholeFile(files.LastGoodCopy);
  if (!bytes)
    RaiseCannotCreate(files, GetLastError());
  return DamageOfBytes(*bytes) == ProfileDamage::None ? files.LastGoodCopy : files.GameProfile;
}

// Sets a copy of the damaged launch profile aside, then replaces it in one step by the last good
// copy (or, without a whole one, by a copy of the game profile). Until the replacement is in
// place the damaged file stays where it is, so a step that fails leaves it for the next start to
// judge and repair again. With nothing to replace it by, it is moved aside.
void RepairDamage(const OverlayFiles& files) {
  std::string source = RepairSource(files);
  bool replaced = FileExists(source);
  if (!RemoveFile(files.DamagedCopy) ||
      !(replaced ? CopyAside(files.LaunchProfile, files.DamagedCopy)
                 : MoveOver(files.LaunchProfile, files.DamagedCopy)))
    RaiseCannotCreate(files, GetLastError());
  if (!replaced)
    return;
  if (IsReadOnlyFile(files.LaunchProfile))
    SetFileAttributesW(Wide(files.LaunchProfile).c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!CopyWhole(source, files.LaunchProfile, true))
    RaiseCannotCreate(files, GetLastError());
}

// Copies from into the missing launch profile's place, whole or not at all.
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
  if (IsDamaged(files))
    RepairDamage(files);
  else if (!FileExists(files.LaunchProfile) && FileExists(files.GameProfile))
    CopyIntoPlace(files, files.GameProfile);
}

void RequireReadableGameProfile(const OverlayFiles& files) {
  if (!FileExists(files.GameProfile))
    return;
  if (unsigned long error = WhyUnreadable(files.GameProfile))
    throw EFOpenError(OpenErrorText(files.GameProfile, SystemErrorMessage(error)));
}
