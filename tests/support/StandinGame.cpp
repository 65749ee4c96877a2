// A stand-in for the game, for tests and the demo. Each start appends a record to
// "standin-record.txt" in its own folder: its process id, command line, arguments, working
// folder, start and end times (100 ns units since 1601, the system clock), all in UTF-8, and copies
// the launch profile it was pointed at (-INI=<name>, resolved in its own folder) to
// "standin-seen.ini". It then stays running for HALVEX_STANDIN_SLEEP_MS milliseconds (default
// 3000), and on exit saves that profile as the engine does (StandinSave.h).
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "Handles.h"
#include "NamedMutex.h"
#include "StandinSave.h"
#include "WideText.h"

namespace {

unsigned long long ToNumber(FILETIME time) {
  return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

unsigned long long Now() {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  return ToNumber(now);
}

unsigned long long ProcessStart() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  return ToNumber(created);
}

std::string OwnFolder() {
  wchar_t path[MAX_PATH * 4] = {};
  GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
  std::string folder = Utf8(path);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string WorkingFolder() {
  wchar_t path[MAX_PATH * 4] = {};
  GetCurrentDirectoryW(DWORD(std::size(path)), path);
  return Utf8(path);
}

// The command line after the program's own name, as the program received it.
std::string Arguments(const std::string& commandLine) {
  size_t p = 0;
  if (commandLine.rfind('"', 0) == 0) {
    size_t close = commandLine.find('"', 1);
    p = close == std::string::npos ? commandLine.size() : close + 1;
  } else {
    p = std::min(commandLine.find_first_of(" \t"), commandLine.size());
  }
  p = std::min(commandLine.find_first_not_of(" \t", p), commandLine.size());
  return commandLine.substr(p);
}

// The profile named with -INI=, resolved in the game's own folder; empty when none is named.
std::string NamedProfile(const std::string& folder, const std::string& arguments) {
  const std::string prefix = "-INI=";
  return arguments.rfind(prefix, 0) == 0 ? folder + arguments.substr(prefix.size()) : "";
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  unsigned long long started = ProcessStart();
  std::string folder = OwnFolder();
  std::string commandLine = Utf8(GetCommandLineW());
  std::string arguments = Arguments(commandLine);
  std::string profile = NamedProfile(folder, arguments);
  if (!profile.empty())
    CopyFileW(Wide(profile).c_str(), Wide(folder + "standin-seen.ini").c_str(), FALSE);

  std::string recordPath = folder + "standin-record.txt";
  // Each part of the record goes out in one write, so a reader polling the file never sees
  // a run without its start time. Appends of games started together do not come out whole by
  // themselves (Wine places each at the end it saw when the write began), so every stand-in
  // takes its turn; an append takes a moment, so one turn serves every folder.
  auto append = [&](const std::string& text) {
    TNamedMutexLock turn("Local\\HalvexStandinRecord", 10000);
    KernelHandle record(CreateFileW(Wide(recordPath).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (record && SetFilePointer(record.Get(), 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER)
      WriteFile(record.Get(), text.data(), DWORD(text.size()), &written, nullptr);
  };
  const std::string process = std::to_string(GetCurrentProcessId());
  append("run\nprocess=" + process + "\ncommand_line=" + commandLine + "\narguments=" + arguments +
         "\nworking_folder=" + WorkingFolder() + "\nstart_time=" + std::to_string(started) + "\n");

  const char* sleep = std::getenv("HALVEX_STANDIN_SLEEP_MS");
  Sleep(sleep ? DWORD(std::strtoul(sleep, nullptr, 10)) : 3000);
  if (!profile.empty())
    SaveLikeTheEngine(folder, profile);
  // Other games' runs may have begun since: the end names its run.
  append("end_time:" + process + "=" + std::to_string(Now()) + "\n");
  return 0;
}
