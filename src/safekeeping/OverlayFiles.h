// The files of one game folder that the launcher reads and writes. Paths are UTF-8 (see
// WideText.h), so a folder may have any name.
#pragma once

#include <string>

struct OverlayFiles {
  std::string Folder;        // ends in a separator
  std::string GameProfile;   // read only, never written
  std::string LaunchProfile; // seeded from the game profile when missing, then written
  std::string SettingsList;
  std::string RollbackCopy; // the launch profile as it was, while a start writes to it
  std::string FinishedNote; // beside a rollback copy: the start that kept it finished
  std::string LastGoodCopy; // the launch profile as the game last left it, whole
  std::string DamagedCopy;  // a launch profile found damaged, set aside
  std::string RestoredOver; // the launch profile as it was before the last good copy was put back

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
            folder + "Halvex.ini.bak",
            folder + "Halvex.ini.bak.done",
            folder + "Halvex.ini.lastgood",
            folder + "Halvex.ini.damaged",
            folder + "Halvex.ini.before-restore"};
  }
};
