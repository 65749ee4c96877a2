/*
 * Combines the damage seen in a profile's bytes with what the profile service reports about the
 * game profile.
 */
#include "ProfileHealth.h"

#include <optional>

#include "FileSteps.h"

namespace {

bool GameProfileWithoutSections(const TIniFile& game) {
  const std::string& path = game.FileName();
  // The order counts: the second count is taken only after the file has proved readable, so it can
  // confirm or overturn the first 0.
  return SectionCount(path) == 0 && FileExists(path) && WhyUnreadable(path) == 0 &&
         SectionCount(path) == 0;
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

int SectionCount(const std::string& profile) {
  TStringList sections;
  TIniFile(profile).ReadSections(sections);
  return sections.Count();
}

bool IsHealthyFile(const std::string& profile) {
  std::optional<std::string> bytes = ReadWholeFile(profile);
  // Unlike in FindDamage, a file that cannot be read fails here.
  return bytes && DamageOfBytes(*bytes) == ProfileDamage::None;
}
