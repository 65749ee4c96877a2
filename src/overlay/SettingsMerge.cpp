#include "SettingsMerge.h"

SettingsMerge::SettingsMerge(const OverlayFiles& files)
    : Launch(files.LaunchProfile), Game(files.GameProfile), Settings(files.SettingsList) {}

bool SettingsMerge::Next(SettingsEntry& entry) {
  if (Settings.AtEnd())
    return false;
  ++Line;
  entry = ParseSettingsLine(Fields, Settings.ReadLine());
  return true;
}

bool SettingsMerge::GameHasKey(const SettingsEntry& entry) const {
  return Game.ValueExists(entry.Section, entry.Key);
}

void SettingsMerge::Apply(const SettingsEntry& entry) {
  Launch.WriteString(entry.Section, entry.Key, entry.Value);
}
