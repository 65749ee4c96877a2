#include "ProfileHealth.h"

#include <windows.h>

#include "Handles.h"
#include "WideText.h"

namespace {

enum class Content { Missing, Empty, OnlyZeroBytes, Other };

// Reads only as far as the first byte that is not zero.
Content ReadContent(const std::string& path) {
  KernelHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file)
    return Content::Missing;
  char buffer[4096];
  DWORD read = 0;
  bool any = false;
  while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
    any = true;
    for (DWORD i = 0; i < read; ++i)
      if (buffer[i] != '\0')
        return Content::Other;
  }
  return any ? Content::OnlyZeroBytes : Content::Empty;
}

bool HasSections(const TIniFile& profile) {
  TStringList sections;
  profile.ReadSections(sections);
  return sections.Count() > 0;
}

// The profile's own state, judged without the game profile.
ProfileDamage DamageOf(const std::string& profile) {
  switch (ReadContent(profile)) {
  case Content::Missing: return ProfileDamage::None;
  case Content::Empty: return ProfileDamage::Empty;
  case Content::OnlyZeroBytes: return ProfileDamage::OnlyZeroBytes;
  case Content::Other: break;
  }
  return HasSections(TIniFile(profile)) ? ProfileDamage::None : ProfileDamage::NoSection;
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
