/*
 * Looks for conditions in a game folder that keep the launch profile from being made or from
 * taking effect, and words advice for each one found. CheckFolder combines the files' paths, what
 * was read from the folder and the plan of the next start; the other functions answer single
 * questions for it. Where Windows gives no answer to one of these questions, the helpers report
 * nothing found, so a failed query adds no advice.
 */
#include "FolderChecks.h"

#include <windows.h>

#include <shlobj.h>

#include <vector>

#include "FileSteps.h"
#include "Handles.h"
#include "SysUtils.h"
#include "WideText.h"

// Asks Windows to weigh the folder's security descriptor against the process's own token, so no
// trial file has to be created. A result of 0 means that no denial was found, which includes the
// cases where the descriptor or the token could not be had; it is no promise that creating a file
// will succeed.
unsigned long CreateFilesDenied(const std::string& folder) {
  std::wstring path = Wide(folder);
  // AccessCheck needs the owner and the group in the descriptor as well as the access list, and
  // fails without them.
  const SECURITY_INFORMATION wanted =
      OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  DWORD size = 0;
  // This call has no buffer and is expected to fail; it is made for the size it leaves behind.
  GetFileSecurityW(path.c_str(), wanted, nullptr, 0, &size);
  if (size == 0)
    return 0; // nothing to go by: say nothing
  std::vector<BYTE> descriptor(size);
  HANDLE processToken = nullptr, token = nullptr;
  if (!GetFileSecurityW(path.c_str(), wanted, descriptor.data(), size, &size) ||
      !OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &processToken))
    return 0;
  KernelHandle processTokenOwner(processToken);
  // AccessCheck accepts only an impersonation token, and a process token is a primary one, hence
  // the duplicate.
  if (!DuplicateToken(processToken, SecurityImpersonation, &token))
    return 0;
  KernelHandle tokenOwner(token);
  GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                          FILE_ALL_ACCESS};
  // For a folder this is the right to add a file. AccessCheck refuses generic rights, so the mask
  // is mapped to specific ones first.
  DWORD access = FILE_ADD_FILE, granted = 0;
  MapGenericMask(&access, &mapping);
  PRIVILEGE_SET privileges{};
  DWORD privilegesSize = sizeof privileges;
  BOOL allowed = FALSE;
  if (!AccessCheck(descriptor.data(), token, access, &mapping, &privileges, &privilegesSize,
                   &granted, &allowed))
    return 0;
  return allowed ? 0 : ERROR_ACCESS_DENIED;
}

namespace {

// The added backslash makes a later prefix test stop at a folder boundary: "C:\Program Files\"
// does not match "C:\Program Files (x86)\". The result is empty when Windows does not know the
// folder. The path is freed in either case, as the shell function asks.
std::string KnownFolder(const KNOWNFOLDERID& id) {
  PWSTR path = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK)
    folder = Utf8(path) + "\\";
  CoTaskMemFree(path);
  return folder;
}

// An empty start matches nothing here; otherwise a known folder that could not be found would seem
// to contain every path.
bool StartsWithIgnoringCase(const std::string& text, const std::string& start) {
  return !start.empty() && text.size() >= start.size() &&
         CompareStringOrdinal(Wide(text.substr(0, start.size())).c_str(), -1, Wide(start).c_str(),
                              -1, TRUE) == CSTR_EQUAL;
}

// Copies of the profiles that Windows shows an old 32-bit game instead of the files in a folder
// under Program Files, from the player's own VirtualStore.
std::vector<std::string> VirtualStoreCopies(const OverlayFiles& files) {
  std::vector<std::string> copies;
  bool underProgramFiles =
      StartsWithIgnoringCase(files.Folder, KnownFolder(FOLDERID_ProgramFiles)) ||
      StartsWithIgnoringCase(files.Folder, KnownFolder(FOLDERID_ProgramFilesX86));
  std::string store = KnownFolder(FOLDERID_LocalAppData);
  // The mirrored path is built by cutting off a drive letter and its colon, so a folder given in
  // another form, such as a network path, yields no copies.
  if (!underProgramFiles || store.empty() || files.Folder.size() < 3 || files.Folder[1] != ':')
    return copies;
  // For "C:\Program Files\Game\" this appends "VirtualStore\Program Files\Game\" to the local
  // application data folder, which already ends in a backslash.
  std::string mirrored = store + "VirtualStore" + files.Folder.substr(2);
  for (const char* name : {"TacticalOps.ini", "Halvex.ini"})
    if (FileExists(mirrored + name))
      copies.push_back(mirrored + name);
  return copies;
}

} // namespace

// A real game profile has dozens of sections; a launch profile seeded from it has them all. Only
// a launch profile that the next start takes as it is, with no last good copy beside it, is
// judged so: never advise deleting what the game saved.
bool LooksMadeWithoutGameProfile(const FolderReading& folder, const Plan& start) {
  int gameSections = folder.Game.Facts.SectionLines;
  int launchSections = start.Base.Facts.SectionLines;
  // Fewer than half of the game profile's sections is the mark. With 24 in the game profile, 11 is
  // suspect (22 < 24) and 12 is not. A launch profile without sections is left out, and so is a
  // game profile with fewer than 10.
  return start.LaunchWhole && !folder.LastGood.Present && launchSections > 0 &&
         gameSections >= 10 && launchSections * 2 < gameSections;
}

// The tests do not exclude one another: each appends its own text, so one folder can yield
// several, and an empty list means that none applied.
std::vector<std::string> CheckFolder(const OverlayFiles& files, const FolderReading& folder,
                                     const Plan& start) {
  std::vector<std::string> lines;
  if (unsigned long denied = CreateFilesDenied(files.Folder))
    lines.push_back("You may not create files in this folder (" + SystemErrorMessage(denied) +
                    "), so the launcher cannot make or update Halvex.ini there. Move the game "
                    "out of Program Files (or to a folder of your own), or start the launcher "
                    "as administrator.");
  // Where the start builds the new profile: next to the file a linked Halvex.ini points to, in
  // a folder that must accept a new file too.
  std::string linked = OverlayFiles::FolderOf(start.Aside());
  // A folder equal to the game folder was already tested above; leaving it out here avoids giving
  // the same denial twice.
  bool elsewhere = !linked.empty() && linked != files.Folder;
  if (unsigned long denied = elsewhere ? CreateFilesDenied(linked) : 0)
    lines.push_back("You may not create files in " + linked + " (" + SystemErrorMessage(denied) +
                    "), where the file " + files.NameOf(files.LaunchProfile) +
                    " links to stands: the launcher builds the new profile next to that file, so "
                    "the next start cannot apply the list. Allow new files in that folder, or "
                    "link " +
                    files.NameOf(files.LaunchProfile) + " to a file in a folder that does.");
  for (const std::string& copy : VirtualStoreCopies(files))
    lines.push_back("Windows shows the game " + copy +
                    " instead of the file of that name in this folder: the game reads and writes "
                    "that copy, the launcher the file in the game "
                    "folder, so the list seems to have no effect. That copy holds what the game "
                    "saved: to bring it along, close the game, rename the file in the game "
                    "folder (to keep it), copy that copy in its place, and rename that copy (to "
                    "keep it too); then move the game out of Program Files, or start the launcher "
                    "and the game as administrator.");
  if (LooksMadeWithoutGameProfile(folder, start)) {
    // This is the count the test above compared, taken from the plan's base, so the numbers in the
    // text agree with the judgement.
    int sections = start.Base.Facts.SectionLines;
    lines.push_back(files.NameOf(files.LaunchProfile) + " has " + std::to_string(sections) +
                    (sections == 1 ? " section" : " sections") + ", the game profile " +
                    std::to_string(folder.Game.Facts.SectionLines) +
                    ": it looks made without a copy of the game profile, as an older launcher "
                    "could leave it, and the game misses all other settings. Rename it (to " +
                    files.NameOf(files.LaunchProfile) +
                    ".old, for example, which keeps what the game saved "
                    "in it), and the next start copies " +
                    files.NameOf(files.GameProfile) + " anew.");
  }
  if (folder.Game.Readable() && folder.Game.Facts.Encoding == TextEncoding::Utf8)
    lines.push_back(files.NameOf(files.GameProfile) +
                    " begins with a UTF-8 byte order mark: Windows' profile service then cannot "
                    "read its first section, and lines for that section are skipped. Save it as "
                    "ANSI to fix that.");
  return lines;
}
