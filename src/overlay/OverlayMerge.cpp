#include "OverlayMerge.h"

#include <windows.h>

#include "IniFile.h"
#include "SettingsFile.h"
#include "SettingsLine.h"
#include "StringList.h"

OverlayFiles OverlayFiles::In(const std::string &folder) {
  return {folder + "TacticalOps.ini", folder + "Halvex.ini", folder + "Halvex.settings"};
}

void RunOverlayMerge(const OverlayFiles &files) {
  CopyFileA(files.GameProfile.c_str(), files.LaunchProfile.c_str(), TRUE);
  TIniFile gameProfile(files.GameProfile);
  TIniFile launchProfile(files.LaunchProfile);
  TSettingsFile settings(files.SettingsList);
  TStringList fields;
  while (!settings.AtEnd()) {
    SettingsEntry entry = ParseSettingsLine(fields, settings.ReadLine());
    if (gameProfile.ValueExists(entry.Section, entry.Key))
      launchProfile.WriteString(entry.Section, entry.Key, entry.Value);
  }
  settings.Close();
}
