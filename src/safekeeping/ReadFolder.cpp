/*
 * Takes a snapshot of the profile folder for the rules and plans to judge. ReadFolder has
 * ReadProfileFile read the profiles and copies, then adds which side files exist, which names are
 * free and which temporary copies were left. It holds only while the folder stays unchanged.
 */
#include <windows.h>

#include "FileSteps.h"
#include "FolderReading.h"
#include "WideText.h"

ProfileReading ReadProfileFile(const std::string& path) {
  ProfileReading reading;
  reading.Path = path;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data))
    return reading;
  // Widened before the shift, the two 32-bit halves make one number that compares in time order:
  // high 1 and low 5 give 4294967301.
  uint64_t written =
      uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
  bool readOnly = data.dwFileAttributes & FILE_ATTRIBUTE_READONLY;
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) { // its age is known all the same: an older copy is told without its bytes
    reading.Present = true;
    reading.ReadError = GetLastError();
    reading.ReadOnly = readOnly;
    reading.LastWritten = written;
    return reading;
  }
  return ReadingOfBytes(path, *bytes, readOnly, written);
}

namespace {

// With the name itself and its .2 taken, this gives .3. No file is created, so the name is not
// reserved.
std::string FreeName(const std::string& name) {
  std::string free = name;
  for (int number = 2; FileExists(free); ++number)
    free = name + "." + std::to_string(number);
  return free;
}

} // namespace

FolderReading ReadFolder(const OverlayFiles& files, bool withGameProfile) {
  FolderReading folder;
  folder.Game.Path = files.GameProfile;
  if (withGameProfile)
    folder.Game = ReadProfileFile(files.GameProfile);
  folder.Launch = ReadProfileFile(files.LaunchProfile);
  folder.Rollback = ReadProfileFile(files.RollbackCopy);
  folder.LastGood = ReadProfileFile(files.LastGoodCopy);
  folder.FinishedNote = FileExists(files.FinishedNote);
  folder.DamagedCopy = FileExists(files.DamagedCopy);
  folder.FreeDamagedName = FreeName(files.DamagedCopy);
  folder.FreeSetAsideName = FreeName(files.RestoredOver);
  // A set-aside copy whose final file never appeared has its temporary under the name that is
  // still free.
  for (const std::string& copy :
       {files.LaunchProfile, files.RollbackCopy, files.LastGoodCopy, folder.FreeSetAsideName})
    if (FileExists(copy + ".tmp"))
      folder.Leftovers.push_back(copy + ".tmp");
  return folder;
}
