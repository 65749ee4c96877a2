#include "ProfileHealth.h"

#include <optional>

#include "FileSteps.h"

namespace {

int SectionCount(const TIniFile& profile) {
  TStringList sections;
  profile.ReadSections(sections);
  return sections.Count();
}

bool GameProfileWithoutSections(const TIniFile& game) {
  return SectionCount(game) == 0 && FileExists(game.FileName()) &&
         WhyUnreadable(game.FileName()) == 0 && SectionCount(game) == 0;
}

} // namespace

// The game profile is asked only about a profile that looks damaged.
ProfileDamage DamageOfLaunchProfile(std::string_view bytes, const TIniFile& gameProfile) {
  ProfileDamage damage = DamageOfBytes(bytes);
  return damage == ProfileDamage::None || GameProfileWithoutSections(gameProfile)
             ? ProfileDamage::None
             : damage;
}

ProfileDamage FindDamage(const std::string& profile, const TIniFile& gameProfile) {
  std::optional<std::string> bytes = ReadWholeFile(profile);
  return bytes ? DamageOfLaunchProfile(*bytes, gameProfile) : ProfileDamage::None;
}

bool IsHealthyFile(const std::string& profile) {
  std::optional<std::string> bytes = ReadWholeFile(profile);
  return bytes && DamageOfBytes(*bytes) == ProfileDamage::None;
}
