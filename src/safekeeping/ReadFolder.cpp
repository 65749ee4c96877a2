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

bool EndsWithIgnoringCase(const std::wstring& text, const std::wstring& end) {
  return text.size() > end.size() && CompareStringOrdinal(text.c_str() + text.size() - end.size(),
                                                          -1, end.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The launcher's own temporaries in the folder: its files' names with the temporary suffix.
// Matched by the whole long name, so that no short 8.3 name can match a file of the player's.
std::vector<std::string> LeftoversIn(const OverlayFiles& files) {
  std::vector<std::string> leftovers;
  std::wstring stem = Wide(files.NameOf(files.LaunchProfile)), suffix = Wide(files.TemporarySuffix);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileExW(Wide(files.LaunchProfile + "*").c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE)
    return leftovers;
  do {
    std::wstring name = found.cFileName;
    bool ours = name.size() >= stem.size() + suffix.size() &&
                CompareStringOrdinal(name.c_str(), int(stem.size()), stem.c_str(), -1, TRUE) ==
                    CSTR_EQUAL &&
                EndsWithIgnoringCase(name, suffix);
    if (ours && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      leftovers.push_back(files.Folder + Utf8(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return leftovers;
}

bool SamePath(const std::string& one, const std::string& other) {
  return CompareStringOrdinal(Wide(one).c_str(), -1, Wide(other).c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The full path the system resolves an open file's name to, without the "\\?\" before a drive
// ("\\?\UNC\" before a server); empty when it cannot tell.
std::string FinalPath(HANDLE file) {
  DWORD size = GetFinalPathNameByHandleW(file, nullptr, 0, 0);
  std::wstring wide(size, L'\0');
  if (size == 0 || GetFinalPathNameByHandleW(file, wide.data(), size, 0) != size - 1)
    return "";
  wide.resize(size - 1);
  std::string path = Utf8(wide);
  if (path.rfind("\\\\?\\UNC\\", 0) == 0)
    return "\\" + path.substr(7);
  return path.rfind("\\\\?\\", 0) == 0 ? path.substr(4) : path;
}

// With the name itself and its .2 taken, this gives .3. No file is created, so the name is not
// reserved.
std::string FreeName(const std::string& name) {
  std::string free = name;
  for (int number = 2; FileExists(free); ++number)
    free = name + "." + std::to_string(number);
  return free;
}

} // namespace

// Where the launch profile's bytes are when a symbolic link stands for it (the system follows the
// link to its file), and how many names that file has. The folder's own name is resolved too: a
// short name, a subst drive or a linked folder makes no link of the file's own.
std::string LaunchTargetOf(const OverlayFiles& files, unsigned long* names) {
  KernelHandle file = OpenToAsk(files.LaunchProfile), here = OpenToAsk(files.Folder);
  if (!file || !here)
    return "";
  BY_HANDLE_FILE_INFORMATION information;
  if (names && GetFileInformationByHandle(file.Get(), &information))
    *names = information.nNumberOfLinks;
  std::string final = FinalPath(file.Get()), unlinked = FinalPath(here.Get());
  if (final.empty() || unlinked.empty())
    return "";
  if (unlinked.back() != '\\')
    unlinked += '\\';
  unlinked += files.NameOf(files.LaunchProfile);
  return SamePath(final, unlinked) ? "" : final;
}

std::string WrittenFolderOf(const OverlayFiles& files) {
  std::string target = LaunchTargetOf(files);
  return target.empty() ? files.Folder : OverlayFiles::FolderOf(target);
}

FolderReading ReadFolder(const OverlayFiles& files, bool withGameProfile) {
  FolderReading folder;
  folder.Game.Path = files.GameProfile;
  if (withGameProfile)
    folder.Game = ReadProfileFile(files.GameProfile);
  folder.Launch = ReadProfileFile(files.LaunchProfile);
  folder.LastGood = ReadProfileFile(files.LastGoodCopy);
  folder.DamagedCopy = FileExists(files.DamagedCopy);
  folder.EarlierCopy = FileExists(files.EarlierCopy);
  folder.EarlierNote = FileExists(files.EarlierNote);
  folder.FreeDamagedName = FreeName(files.DamagedCopy);
  folder.FreeSetAsideName = FreeName(files.RestoredOver);
  folder.FreeBeforeResetName = FreeName(files.BeforeReset);
  folder.Leftovers = LeftoversIn(files);
  folder.LaunchTarget = LaunchTargetOf(files, &folder.LaunchNames);
  if (!folder.LaunchTarget.empty() && FileExists(folder.BuiltAside(files)))
    folder.Leftovers.push_back(folder.BuiltAside(files));
  return folder;
}
