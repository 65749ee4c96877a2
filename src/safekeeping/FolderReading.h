// One reading of a game folder: what every decision about the launch profile's copies needs to
// know of each file, each file read once. A start, the game's end, a restore and a check each
// take one reading under the folder's merge lock and decide from it alone (ProfileRules.h,
// Plan.h). Needs no Windows API but for ReadFolder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "OverlayFiles.h"
#include "ProfileDamage.h"

// One profile file of the folder, as read.
struct ProfileReading {
  std::string Path;
  bool Present = false;
  unsigned long ReadError = 0; // present, but its bytes could not be read: the system's reason
  bool ReadOnly = false;
  ProfileFacts Facts;       // of its bytes, when they were read
  uint64_t LastWritten = 0; // the system's file time: larger is newer

  bool Readable() const { return Present && ReadError == 0; }
  // There, read, and whole by its own bytes.
  bool Whole() const { return Readable() && Facts.Damage == ProfileDamage::None; }
};

struct FolderReading {
  ProfileReading Game;   // TacticalOps.ini
  ProfileReading Launch; // Halvex.ini
  // Where the launch profile's bytes are: the file a symbolic link standing for it points to, or
  // empty when it is no link (or not there).
  std::string LaunchTarget;
  unsigned long LaunchNames = 1; // the names of the launch profile's file: more than one for a
                                 // hard link, which putting a profile in place breaks
  ProfileReading LastGood;       // Halvex.ini.lastgood
  bool DamagedCopy = false;      // Halvex.ini.damaged, set aside by an earlier start
  bool EarlierCopy = false;      // Halvex.ini.bak, left by an earlier version or the player's own
  bool EarlierNote = false;      // Halvex.ini.bak.done, left by an earlier version
  // The launcher's own temporaries that a step cut short left (Halvex.ini.halvex-tmp, ..., and
  // the one beside a linked launch profile's file).
  std::vector<std::string> Leftovers;
  // The first of <name>, <name>.2, <name>.3, ... not yet there, for the files a start or a
  // restore sets aside (Halvex.ini.damaged, Halvex.ini.before-restore, Halvex.ini.before-reset):
  // never over an earlier
  // one, which may hold an edit of the player's.
  std::string FreeDamagedName;
  std::string FreeSetAsideName;
  std::string FreeBeforeResetName;

  // The file the launch profile is put in place over, and where it is built aside next to it.
  std::string PlaceOfLaunch(const OverlayFiles& files) const {
    return LaunchTarget.empty() ? files.LaunchProfile : LaunchTarget;
  }
  std::string BuiltAside(const OverlayFiles& files) const {
    return OverlayFiles::TemporaryOf(PlaceOfLaunch(files));
  }
};

// A file that is there with these bytes.
ProfileReading ReadingOfBytes(const std::string& path, std::string_view bytes,
                              bool readOnly = false, uint64_t lastWritten = 0);

// Reads the folder's files, each once (Windows only). The game's end and a restore never look at
// the game profile: without withGameProfile it is not read, and counts as absent.
FolderReading ReadFolder(const OverlayFiles& files, bool withGameProfile = true);
// Of the folder's files, only where the launch profile's bytes are (LaunchTarget), and, when
// names is given, how many names its file has.
std::string LaunchTargetOf(const OverlayFiles& files, unsigned long* names = nullptr);
// The folder a start or a restore writes the launch profile in: that of the file a symbolic link
// standing for it points to, else the game folder. Its merge lock, taken after the game folder's,
// makes two starts that write one file take turns, from one game folder or from two whose
// Halvex.ini links to it.
std::string WrittenFolderOf(const OverlayFiles& files);
ProfileReading ReadProfileFile(const std::string& path);
