#include "ProfileHealth.h"

#include <optional>

#include "FileSteps.h"

namespace {

bool HasSections(const TIniFile& profile) {
  TStringList sections;
  profile.ReadSections(sections);
  return sections.Count() > 0;
}

// The profile's own state, judged from the bytes actually read.
ProfileDamage DamageOf(const std::string& profile) {
  std::optional<std::string> bytes = ReadWholeFile(profile);
  return bytes ? DamageOfBytes(*bytes) : ProfileDamage::None;
}

} // namespace

// The game profile is asked only about a profile that looks damaged: a copy of a game profile
// without sections has none either.
ProfileDamage FindDamage(const std::string& profile, const TIniFile& gameProfile) {
  ProfileDamage damage = DamageOf(profile);
  return damage != ProfileDamage::None && HasSections(gameProfile) ? damage : ProfileDamage::None;
}

bool IsHealthyFile(const std::string& profile) {
  std::optional<std::string> bytes = ReadWholeFile(profile);
  return bytes && DamageOfBytes(*bytes) == ProfileDamage::None;
}
