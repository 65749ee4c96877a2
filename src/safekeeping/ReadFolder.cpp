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
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    reading.Present = true;
    reading.ReadError = GetLastError();
    reading.ReadOnly = data.dwFileAttributes & FILE_ATTRIBUTE_READONLY;
    return reading;
  }
  uint64_t written =
      uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
  return ReadingOfBytes(path, *bytes, data.dwFileAttributes & FILE_ATTRIBUTE_READONLY, written);
}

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
  folder.LaunchTemporary = FileExists(files.LaunchProfile + ".tmp");
  folder.RollbackTemporary = FileExists(files.RollbackCopy + ".tmp");
  folder.LastGoodTemporary = FileExists(files.LastGoodCopy + ".tmp");
  folder.FreeSetAsideName = files.RestoredOver;
  for (int number = 2; FileExists(folder.FreeSetAsideName); ++number)
    folder.FreeSetAsideName = files.RestoredOver + "." + std::to_string(number);
  return folder;
}
