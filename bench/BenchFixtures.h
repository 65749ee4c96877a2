// The fixtures the benchmarks share: a profile of a given size and a list that changes its
// values.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

// A profile of about the given size: 20 sections of equal numbers of keys.
inline std::string MakeProfile(size_t bytes, int& keysPerSection) {
  const int sections = 20;
  const size_t entryBytes = std::string("SettingNumber00000=SomeValue0000\r\n").size();
  keysPerSection = int(std::max<size_t>(1, bytes / entryBytes / sections));
  std::string profile;
  char entry[64];
  for (int s = 0; s < sections; ++s) {
    profile += "[Section" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < keysPerSection; ++k) {
      std::snprintf(entry, sizeof entry, "SettingNumber%05d=SomeValue%04d\r\n", k, k % 10000);
      profile += entry;
    }
  }
  return profile;
}

// A list of lines, each changing one value of that profile.
inline std::string MakeSettings(int lines, int keysPerSection) {
  std::string settings;
  char line[96];
  for (int i = 0; i < lines; ++i) {
    std::snprintf(line, sizeof line, "Section%d SettingNumber%05d NewValue%d\r\n", i % 20,
                  (i * 7) % keysPerSection, i);
    settings += line;
  }
  return settings;
}
