#include "ProfileHealth.h"

#include <algorithm>
#include <optional>

#include "WholeFileCopy.h"

namespace {

// A line that opens a section: "[" after any blanks, and a "]" later on it. Judged from the
// bytes rather than asked of the profile service, which answers "no sections" for a file it
// cannot read as well.
bool HasSectionLine(const std::string& bytes) {
  for (size_t start = 0; start < bytes.size();) {
    size_t end = std::min(bytes.find('\n', start), bytes.size());
    size_t first = bytes.find_first_not_of(" \t\r", start);
    if (first < end && bytes[first] == '[' && bytes.find(']', first) < end)
      return true;
    start = end + 1;
  }
  return false;
}

bool HasSections(const TIniFile& profile) {
  TStringList sections;
  profile.ReadSections(sections);
  return sections.Count() > 0;
}

// The profile's own state, judged without the game profile.
ProfileDamage DamageOf(const std::string& profile) {
  std::optional<std::string> bytes = ReadWholeFile(profile);
  if (!bytes) // nothing can be judged
    return ProfileDamage::None;
  if (bytes->empty())
    return ProfileDamage::Empty;
  if (bytes->find_first_not_of('\0') == std::string::npos)
    return ProfileDamage::OnlyZeroBytes;
  return HasSectionLine(*bytes) ? ProfileDamage::None : ProfileDamage::NoSection;
}

} // namespace

// The game profile is asked only about a profile that looks damaged: a copy of a game profile
// without sections has none either.
ProfileDamage FindDamage(const std::string& profile, const TIniFile& gameProfile) {
  ProfileDamage damage = DamageOf(profile);
  return damage != ProfileDamage::None && HasSections(gameProfile) ? damage : ProfileDamage::None;
}

std::string DamageText(ProfileDamage damage) {
  switch (damage) {
  case ProfileDamage::Empty: return "it is empty (0 bytes)";
  case ProfileDamage::OnlyZeroBytes: return "it holds only zero bytes";
  case ProfileDamage::NoSection: return "it has no section at all";
  case ProfileDamage::None: break;
  }
  return "";
}
