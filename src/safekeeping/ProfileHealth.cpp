/*
 * Judges profiles on disk by their bytes: whether one is damaged, and whether a copy may replace
 * the last good one. Each call reads its files afresh and keeps nothing, so two calls can see
 * different contents. A file that cannot be read has damage None, yet is not healthy and is judged
 * Damaged as a copy; None therefore does not prove that a file is there.
 */
#include "ProfileHealth.h"

#include <optional>

#include "FileSteps.h"
#include "IniFile.h"

namespace {

// A copy of a game profile that has no sections either, and no better copy to restore.
bool IsCopyOfSectionlessGameProfile(const OverlayFiles& files) {
  return !IsHealthyFile(files.LastGoodCopy) &&
         DamageOfFile(files.GameProfile) == ProfileDamage::NoSection;
}

} // namespace

ProfileDamage DamageOfLaunchProfile(std::string_view bytes, const OverlayFiles& files) {
  ProfileDamage damage = DamageOfBytes(bytes);
  return damage == ProfileDamage::NoSection && IsCopyOfSectionlessGameProfile(files)
             ? ProfileDamage::None
             : damage;
}

ProfileDamage FindDamage(const std::string& profile, const OverlayFiles& files) {
  std::optional<std::string> bytes = ReadWholeFile(profile);
  return bytes ? DamageOfLaunchProfile(*bytes, files) : ProfileDamage::None;
}

ProfileDamage DamageOfFile(const std::string& path) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  return bytes ? DamageOfBytes(*bytes) : ProfileDamage::None;
}

int SectionCount(const std::string& profile) {
  TStringList sections;
  TIniFile(profile).ReadSections(sections);
  return sections.Count();
}

bool IsHealthyFile(const std::string& profile) {
  std::optional<std::string> bytes = ReadWholeFile(profile);
  return bytes && DamageOfBytes(*bytes) == ProfileDamage::None;
}

// Against 10 sections, 4 are far shorter (8 < 10) and 5 are not; against 3 or fewer nothing is.
bool IsFarShorter(int sections, int thanSections) {
  return thanSections >= 4 && sections * 2 < thanSections;
}

// Each file is read once, and its sections counted from its bytes.
LastGoodVerdict JudgeForLastGood(const std::string& copy, const OverlayFiles& files) {
  std::optional<std::string> bytes = ReadWholeFile(copy);
  if (!bytes || DamageOfBytes(*bytes) != ProfileDamage::None)
    return LastGoodVerdict::Damaged;
  // A last good copy that is missing, unreadable or damaged cannot hold a whole copy back: the
  // comparison is skipped and the verdict is Replaces.
  std::optional<std::string> lastGood = ReadWholeFile(files.LastGoodCopy);
  if (lastGood && DamageOfBytes(*lastGood) == ProfileDamage::None &&
      IsFarShorter(CountSectionLines(*bytes), CountSectionLines(*lastGood)))
    return LastGoodVerdict::FarShorter;
  return LastGoodVerdict::Replaces;
}

int SectionLinesOfFile(const std::string& path) {
  return CountSectionLines(ReadWholeFile(path).value_or(""));
}
