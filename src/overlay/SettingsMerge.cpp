#include "SettingsMerge.h"

#include "Exceptions.h"
#include "FileSteps.h"
#include "MessageTexts.h"
#include "SysUtils.h"

namespace {

// Raises EFOpenError naming the game profile when it cannot be opened for reading just now
// (after the retries). Its bytes were judged once already, by the start's plan.
void RequireReadableGameProfile(const std::string& path) {
  if (unsigned long error = WhyUnreadable(path))
    throw EFOpenError(OpenErrorText(path, SystemErrorMessage(error)));
}

} // namespace

SettingsMerge::SettingsMerge(const OverlayFiles& files, const std::string& writeTo)
    : Launch(writeTo.empty() ? files.LaunchProfile : writeTo, files.LaunchProfile),
      Game(files.GameProfile), Settings(files.SettingsList) {}

bool SettingsMerge::Next(SettingsEntry& entry) {
  if (Settings.AtEnd())
    return false;
  ++Line;
  entry = ParseSettingsLine(Fields, Settings.ReadLine());
  return true;
}

bool SettingsMerge::GameHasKey(const SettingsEntry& entry) const {
  TStringList keys;
  keys.CaseSensitive = false;
  Game.ReadSection(entry.Section, keys);
  if (keys.Count() == 0 && FileExists(Game.FileName())) {
    RequireReadableGameProfile(Game.FileName());
    Game.ReadSection(entry.Section, keys);
  }
  return keys.IndexOf(entry.Key) >= 0;
}

void SettingsMerge::Apply(const SettingsEntry& entry) {
  Launch.WriteString(entry.Section, entry.Key, entry.Value);
}
