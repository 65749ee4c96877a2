#include "OverlayMerge.h"

#include <windows.h>

#include "SettingsMerge.h"

OverlayFiles OverlayFiles::In(const std::string& folder) {
  return {folder + "TacticalOps.ini", folder + "Halvex.ini", folder + "Halvex.settings"};
}

void RunOverlayMerge(const OverlayFiles& files) {
  CopyFileA(files.GameProfile.c_str(), files.LaunchProfile.c_str(), TRUE);
  SettingsMerge merge(files);
  SettingsEntry entry;
  while (merge.Next(entry))
    if (merge.GameHasKey(entry))
      merge.Apply(entry);
  merge.Finish();
}
