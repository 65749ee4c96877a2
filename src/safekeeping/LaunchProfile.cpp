#include "LaunchProfile.h"

#include <windows.h>

#include <optional>

#include "Exceptions.h"
#include "FileSteps.h"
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
  return DamageOfLaunchProfile(*bytes, files) != ProfileDamage::None;
}

// A damaged game profile is never copied into the launch profile: the game would be handed what
// a power cut left of it. Raises EFCreateError naming it and what is wrong with it.
void RequireWholeGameProfile(const OverlayFiles& files) {
  std::optional<std::string> bytes = ReadWholeFile(files.GameProfile);
  if (!bytes)
    RaiseCannotCreate(files, GetLastError());
  if (ProfileDamage damage = DamageOfBytes(*bytes); damage != ProfileDamage::None)
    throw EFCreateError(
        CreateErrorText(files.LaunchProfile, DamageMessage(files.GameProfile, damage, *bytes)));
}

// The last good copy when it is whole, else the game profile when it is whole (the last good copy
// alone decides, whatever the game profile holds). A last good copy that cannot be read cannot be
// judged: the choice waits for a start that can read it.
std::string RepairSource(const OverlayFiles& files) {
  if (FileExists(files.LastGoodCopy)) {
    std::optional<std::string> bytes = ReadWholeFile(files.LastGoodCopy);
    if (!bytes)
      RaiseCannotCreate(files, GetLastError());
    if (DamageOfBytes(*bytes) == ProfileDamage::None)
      return files.LastGoodCopy;
  }
  if (FileExists(files.GameProfile))
    RequireWholeGameProfile(files);
  return files.GameProfile;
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

// Copies the whole game profile into the missing launch profile's place, whole or not at all.
void SeedFromGameProfile(const OverlayFiles& files) {
  RequireWholeGameProfile(files);
  if (CopyWhole(files.GameProfile, files.LaunchProfile, false))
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
    SeedFromGameProfile(files);
}

void RequireReadableGameProfile(const OverlayFiles& files) {
  if (!FileExists(files.GameProfile))
    return;
  if (unsigned long error = WhyUnreadable(files.GameProfile))
    throw EFOpenError(OpenErrorText(files.GameProfile, SystemErrorMessage(error)));
  std::optional<std::string> bytes = ReadWholeFile(files.GameProfile);
  if (!bytes)
    throw EFOpenError(OpenErrorText(files.GameProfile, SystemErrorMessage(GetLastError())));
  if (ProfileDamage damage = DamageOfBytes(*bytes); damage != ProfileDamage::None)
    throw EFOpenError(DamageMessage(files.GameProfile, damage, *bytes));
}
