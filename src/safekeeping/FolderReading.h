// One reading of a game folder: what every decision about the launch profile's copies needs to
// know of each file, each file read once. A start, the game's end, a restore and a check each
// take one reading under the folder's merge lock and decide from it alone (ProfileRules.h,
// Plan.h). Needs no Windows API but for ReadFolder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
  ProfileReading Game;            // TacticalOps.ini
  ProfileReading Launch;          // Halvex.ini
  ProfileReading Rollback;        // Halvex.ini.bak: a start's copy of the launch profile
  ProfileReading LastGood;        // Halvex.ini.lastgood
  bool FinishedNote = false;      // Halvex.ini.bak.done: the start that kept the copy finished
  bool DamagedCopy = false;       // Halvex.ini.damaged, set aside by an earlier start
  bool LaunchTemporary = false;   // Halvex.ini.tmp, left by a copy cut short
  bool RollbackTemporary = false; // Halvex.ini.bak.tmp, likewise
  bool LastGoodTemporary = false; // Halvex.ini.lastgood.tmp, likewise
  // The first of Halvex.ini.before-restore, Halvex.ini.before-restore.2, ... not yet there: a
  // restore sets the launch profile aside under it, never over an earlier restore's file.
  std::string FreeSetAsideName;
};

// A file that is there with these bytes.
ProfileReading ReadingOfBytes(const std::string& path, std::string_view bytes,
                              bool readOnly = false, uint64_t lastWritten = 0);

// Reads the folder's files, each once (Windows only). The game's end and a restore never look at
// the game profile: without withGameProfile it is not read, and counts as absent.
FolderReading ReadFolder(const OverlayFiles& files, bool withGameProfile = true);
ProfileReading ReadProfileFile(const std::string& path);
