// Building the launch profile: a copy of the game profile, made once, overlaid with the values
// of the settings list whose section and key the game profile has.
#pragma once

#include <string>

struct OverlayFiles {
  std::string GameProfile;   // read only, never written
  std::string LaunchProfile; // seeded from the game profile when missing, then written
  std::string SettingsList;

  // The three files in a folder whose path ends in a separator.
  static OverlayFiles In(const std::string& folder);
};

// Seeds the launch profile when it is missing (a failed copy is not an error), then applies
// the settings list in file order. Stops at the first error and raises it (EInOutError,
// EStringListError, EIniFileException); values written before it stay written, and the list
// is closed and the profiles flushed on every path.
void RunOverlayMerge(const OverlayFiles& files);
