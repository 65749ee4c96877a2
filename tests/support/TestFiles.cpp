/*
 * Makes and removes real files for tests, reads them back by plain means, and turns to Unix
 * programs for links and modes under Wine. A TempFolder creates its folder when constructed and
 * empties it when destroyed; creating the folder and writing into it throw on failure, while
 * FileBytes answers with what it could read. The link and mode functions all go through
 * RanUnderWine, which judges success by a condition its caller supplies, not by an exit code.
 */
#include "TestFiles.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "Handles.h"
#include "WideText.h"

namespace {

std::string TemporaryFolder() {
  wchar_t temp[MAX_PATH * 4] = {};
  GetTempPathW(DWORD(std::size(temp)), temp);
  return Utf8(temp);
}

// The process id keeps test programs running at once apart, and the counter keeps one program's
// folders apart, as in "halvex test 1234-1\". A name left by an earlier process only moves the
// counter on; another error throws, since retrying could go on forever.
std::string MakeUniqueFolder(const std::string& parent, const std::string& name) {
  static unsigned counter = 0;
  for (;;) {
    std::string path = parent + name + " " + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(++counter) + "\\";
    if (CreateDirectoryW(Wide(path).c_str(), nullptr))
      return path;
    if (GetLastError() != ERROR_ALREADY_EXISTS)
      throw std::runtime_error("cannot create " + path);
  }
}

// Works depth first, because RemoveDirectoryW takes only an empty folder. The path must end in a
// backslash, as the pattern and the names are appended to it directly.
void RemoveFolder(const std::string& folder) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW(Wide(folder + "*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = Utf8(entry.cFileName);
      // Following these two entries would recurse without end or climb into the parent folder.
      if (name == "." || name == "..")
        continue;
      std::string path = folder + name;
      // DeleteFileW refuses a read-only file. The directory test below uses the attributes from
      // the search, which this call does not change.
      SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveFolder(path + "\\");
      else
        DeleteFileW(Wide(path).c_str());
    } while (FindNextFileW(find, &entry));
    // The search keeps the folder open, so it must end before the folder can go.
    FindClose(find);
  }
  RemoveDirectoryW(Wide(folder).c_str());
}

} // namespace

TempFolder::TempFolder(const std::string& name)
    : Folder(MakeUniqueFolder(TemporaryFolder(), name)) {}
TempFolder::TempFolder(const std::string& parent, const std::string& name)
    : Folder(MakeUniqueFolder(parent, name)) {}
TempFolder::~TempFolder() { RemoveFolder(Folder); }

void TempFolder::Write(const std::string& name, const std::string& content) const {
  // CREATE_ALWAYS replaces earlier content, but fails on a file already made read-only, so a test
  // writes first and calls SetReadOnly after.
  KernelHandle file(CreateFileW(Wide(File(name)).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  if (!file || !WriteFile(file.Get(), content.data(), DWORD(content.size()), &written, nullptr))
    throw std::runtime_error("cannot write " + File(name));
}

std::string TempFolder::Read(const std::string& name) const { return FileBytes(File(name)); }

std::string FileBytes(const std::string& path) {
  KernelHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string content;
  char buffer[65536];
  DWORD read = 0;
  // At the end of the file ReadFile succeeds with zero bytes, so both conditions are needed to
  // stop. A file that did not open skips the loop.
  while (file && ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
    content.append(buffer, read);
  return content;
}

size_t ZeroCharacterAt(const std::string& bytes) {
  if (bytes.rfind("\xFF\xFE", 0) != 0)
    return bytes.find('\0');
  // Steps by whole characters after the byte order mark, since an ASCII letter in UTF-16 has a
  // zero byte of its own. In FF FE 41 00 00 00 the pair at 2 is a letter and the answer is 4.
  for (size_t at = 2; at + 1 < bytes.size(); at += 2)
    if (bytes[at] == '\0' && bytes[at + 1] == '\0')
      return at;
  return std::string::npos;
}

bool TempFolder::Exists(const std::string& name) const {
  return GetFileAttributesW(Wide(File(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void TempFolder::SetReadOnly(const std::string& name) const {
  SetFileAttributesW(Wide(File(name)).c_str(), FILE_ATTRIBUTE_READONLY);
}

bool TempFolder::IsReadOnly(const std::string& name) const {
  DWORD attributes = GetFileAttributesW(Wide(File(name)).c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing file would pass
  // as read-only.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

std::string TestProgramFolder() {
  wchar_t path[MAX_PATH * 4] = {};
  GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
  std::string folder = Utf8(path);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string ProfileValue(const std::string& path, const std::string& section,
                         const std::string& key) {
  wchar_t value[4096] = {};
  GetPrivateProfileStringW(WideFromAnsi(section).c_str(), WideFromAnsi(key).c_str(), L"<absent>",
                           value, DWORD(std::size(value)), Wide(path).c_str());
  return AnsiFromWide(value);
}

std::map<std::string, std::string> ProfileEntries(const std::string& profile) {
  std::map<std::string, std::string> entries;
  std::istringstream lines(profile);
  std::string section;
  // The cast matters: tolower is undefined for the negative values that bytes above 127 have where
  // char is signed.
  auto lower = [](std::string text) {
    for (char& c : text)
      c = char(tolower(static_cast<unsigned char>(c)));
    return text;
  };
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    // After "[Net]", the line "Name=Player" becomes "net|name" with the value "Player". The split
    // is at the first equals sign, so a value may hold more of them; entries before any section
    // are dropped, and emplace keeps the first of a repeated key.
    if (line.size() > 1 && line.front() == '[' && line.back() == ']')
      section = lower(line.substr(1, line.size() - 2));
    else if (size_t equals = line.find('='); equals != std::string::npos && !section.empty())
      entries.emplace(section + "|" + lower(line.substr(0, equals)), line.substr(equals + 1));
  }
  return entries;
}

void WrittenHoursEarlier(const std::string& path, int hours) {
  KernelHandle file(CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr));
  FILETIME written;
  if (!file || !GetFileTime(file.Get(), nullptr, nullptr, &written))
    throw std::runtime_error("cannot read the time of " + path);
  // Joined into one 64-bit number so that the subtraction can borrow from the high half. An hour
  // is 3600 s of 10,000,000 units each, so two hours take off 72,000,000,000.
  ULARGE_INTEGER time{{written.dwLowDateTime, written.dwHighDateTime}};
  time.QuadPart -= uint64_t(hours) * 36000000000ull; // 100 ns units
  written = {time.LowPart, time.HighPart};
  if (!SetFileTime(file.Get(), nullptr, nullptr, &written))
    throw std::runtime_error("cannot set the time of " + path);
}

HeldFile::HeldFile(const std::string& path) {
  HANDLE file =
      CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // A failed open gives INVALID_HANDLE_VALUE, which is not null; leaving Handle null lets Holds
  // report the failure and the destructor skip the close.
  if (file != INVALID_HANDLE_VALUE)
    Handle = file;
}

HeldFile::~HeldFile() {
  if (Handle)
    CloseHandle(Handle);
}

namespace {

// A Unix program run from under Wine, on Unix paths of the files given; false on Windows. Wine
// hands the program to the system and does not wait for it: done tells when it has run.
bool RanUnderWine(const std::wstring& program, const std::wstring& options,
                  const std::vector<std::string>& files, const std::function<bool()>& done) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  // Looked up at run time because only Wine's kernel32 exports it; linking to it would keep the
  // program from starting on Windows.
  auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixName)
    return false;
  std::wstring command = program + options;
  for (const std::string& file : files) {
    char* name = unixName(Wide(file).c_str());
    command += L" \"" + Wide(name) + L"\"";
    HeapFree(GetProcessHeap(), 0, name);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // constant.
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // The condition must be false before the program starts, or this returns at once without waiting
  // for its work. A program that fails and never meets it costs the whole wait.
  for (int waited = 0; waited < 600 && !done(); ++waited) // up to 30 s on a busy machine
    Sleep(50);
  return done();
}

bool Exists(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

bool MadeSymbolicLink(const std::string& link, const std::string& target) {
  if (CreateSymbolicLinkW(Wide(link).c_str(), Wide(target).c_str(), 0) && Exists(link))
    return true;
  // ln takes the target first and the link second, the reverse of CreateSymbolicLinkW.
  return RanUnderWine(L"/bin/ln", L" -s", {target, link}, [&] { return Exists(link); });
}

void RemoveSymbolicLink(const std::string& link) {
  // On Windows the first call is false at once, and DeleteFileW there removes the link and leaves
  // its target.
  if (!RanUnderWine(L"/bin/rm", L"", {link}, [&] { return !Exists(link); }))
    DeleteFileW(Wide(link).c_str());
}

namespace {

// What a Unix shell command printed, run under Wine with the Unix paths of the files given as $1,
// $2, ...; nothing on Windows. A double quote in the command is written \".
std::optional<std::string> UnixShellOutput(const std::string& command,
                                           std::vector<std::string> files) {
  wchar_t folder[MAX_PATH], out[MAX_PATH];
  if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"hsh", 0, out))
    return std::nullopt;
  std::string output = Utf8(out), partial = output + ".partial";
  // GetTempFileNameW created the file to reserve the name. It must go, because its return is the
  // sign that the command has finished.
  DeleteFileW(out);
  files.push_back(partial);
  files.push_back(output);
  std::string last = std::to_string(files.size()), first = std::to_string(files.size() - 1);
  // For one file, $1 is that file, $2 the partial output and $3 the final one; the closing "sh"
  // fills $0. The output is written under the partial name and then renamed, so a reader who sees
  // the final name finds it complete.
  std::string script = " -c \"" + command + " > \\\"$" + first + "\\\" 2>&1; mv \\\"$" + first +
                       "\\\" \\\"$" + last + "\\\"\" sh";
  if (!RanUnderWine(L"/bin/sh", Wide(script), files, [&] { return Exists(output); }))
    return std::nullopt;
  std::string printed = FileBytes(output);
  DeleteFileW(out);
  while (!printed.empty() && (printed.back() == '\n' || printed.back() == '\r'))
    printed.pop_back();
  return printed;
}

} // namespace

std::string UnixMode(const std::string& path) {
  return UnixShellOutput("stat -c %a \\\"$1\\\"", {path}).value_or("");
}

bool SetUnixMode(const std::string& path, const std::string& mode) {
  // A value here says only that the shell ran, even if chmod failed, so the mode is read back. It
  // must be given as stat prints it: "600" matches, "0600" does not.
  return UnixShellOutput("chmod " + mode + " \\\"$1\\\"", {path}).has_value() &&
         UnixMode(path) == mode;
}

std::string Resolved(const std::string& path) {
  HANDLE file = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  wchar_t final[MAX_PATH * 2] = {};
  GetFinalPathNameByHandleW(file, final, MAX_PATH * 2, 0);
  CloseHandle(file);
  return Utf8(final);
}
