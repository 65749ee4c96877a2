// The files of one game folder that the launcher reads and writes. Paths are UTF-8 (see
// WideText.h), so a folder may have any name.
#pragma once

#include <string>

struct OverlayFiles {
  std::string Folder;        // ends in a separator
  std::string GameProfile;   // read only, never written
  std::string LaunchProfile; // built aside by each start and put in place whole
  std::string SettingsList;
  std::string LastGoodCopy; // the launch profile as the game last left it, whole
  std::string DamagedCopy;  // a launch profile found damaged, set aside
  std::string RestoredOver; // the launch profile as it was before the last good copy was put back
  // The last good copy as it was when the launch profile was found deleted (a player's reset):
  // the game's earlier saves, under a name no later save replaces.
  std::string BeforeReset;
  // What an earlier version of the launcher left, and this one never touches: its copy of the
  // launch profile (a name a player's own backup has too) and the note beside it.
  std::string EarlierCopy;
  std::string EarlierNote;

  // Every file the launcher writes is first made under its name with this suffix, a pattern of
  // the launcher's alone: whatever a step cut short leaves under it the next start removes.
  static constexpr const char* TemporarySuffix = ".halvex-tmp";
  static std::string TemporaryOf(const std::string& path) { return path + TemporarySuffix; }
  // The file a temporary stands for (a message never names the temporary), or the path itself.
  static std::string Standing(const std::string& path) {
    std::string suffix = TemporarySuffix;
    bool temporary = path.size() > suffix.size() &&
                     path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
    return temporary ? path.substr(0, path.size() - suffix.size()) : path;
  }

  // The folder a file stands in, ending in a separator.
  static std::string FolderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('\\') + 1);
  }

  // A file of this folder by its name alone, as the checker names it after naming the folder; a
  // file elsewhere by its full path.
  std::string NameOf(const std::string& path) const {
    bool here = path.size() > Folder.size() && path.compare(0, Folder.size(), Folder) == 0 &&
                path.find('\\', Folder.size()) == std::string::npos;
    return here ? path.substr(Folder.size()) : path;
  }

  // The files in a folder whose path ends in a separator.
  static OverlayFiles In(const std::string& folder) {
    return {folder,
            folder + "TacticalOps.ini",
            folder + "Halvex.ini",
            folder + "Halvex.settings",
            folder + "Halvex.ini.lastgood",
            folder + "Halvex.ini.damaged",
            folder + "Halvex.ini.before-restore",
            folder + "Halvex.ini.before-reset",
            folder + "Halvex.ini.bak",
            folder + "Halvex.ini.bak.done"};
  }
};
