#include "SettingsMerge.h"

#include "FileSteps.h"
#include "LaunchProfile.h"

SettingsMerge::SettingsMerge(const OverlayFiles& files)
    : Files(files), Launch(files.LaunchProfile), Game(files.GameProfile),
      Settings(files.SettingsList) {}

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
    RequireReadableGameProfile(Files);
    Game.ReadSection(entry.Section, keys);
  }
  return keys.IndexOf(entry.Key) >= 0;
}

void SettingsMerge::Apply(const SettingsEntry& entry) {
  Launch.WriteString(entry.Section, entry.Key, entry.Value);
}
