// A stand-in for the game, for tests and the demo. Each start appends a record to
// "standin-record.txt" in its own folder: its command line, arguments, working folder, start
// and end times (100 ns units since 1601, the system clock), and copies the launch profile it
// was pointed at (-INI=<name>, resolved in its own folder) to "standin-seen.ini". It then stays
// running for HALVEX_STANDIN_SLEEP_MS milliseconds (default 3000).
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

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
  char path[MAX_PATH * 4] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder(path);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string WorkingFolder() {
  char path[MAX_PATH * 4] = {};
  GetCurrentDirectoryA(sizeof path, path);
  return path;
}

// The command line after the program's own name, as the program received it.
std::string Arguments(const char* commandLine) {
  const char* p = commandLine;
  if (*p == '"') {
    p = std::strchr(p + 1, '"');
    p = p ? p + 1 : commandLine + std::strlen(commandLine);
  } else {
    while (*p && *p != ' ' && *p != '\t')
      ++p;
  }
  while (*p == ' ' || *p == '\t')
    ++p;
  return p;
}

void CopySeenProfile(const std::string& folder, const std::string& arguments) {
  const std::string prefix = "-INI=";
  if (arguments.rfind(prefix, 0) != 0)
    return;
  std::string profile = folder + arguments.substr(prefix.size());
  CopyFileA(profile.c_str(), (folder + "standin-seen.ini").c_str(), FALSE);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  unsigned long long started = ProcessStart();
  std::string folder = OwnFolder();
  std::string arguments = Arguments(GetCommandLineA());
  CopySeenProfile(folder, arguments);

  std::string recordPath = folder + "standin-record.txt";
  // Each part of the record goes out in one write, so a reader polling the file never sees
  // a run without its start time.
  auto append = [&](const std::string& text) {
    HANDLE record =
        CreateFileA(recordPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (record == INVALID_HANDLE_VALUE)
      return;
    DWORD written = 0;
    WriteFile(record, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(record);
  };
  append("run\ncommand_line=" + std::string(GetCommandLineA()) + "\narguments=" + arguments +
         "\nworking_folder=" + WorkingFolder() + "\nstart_time=" + std::to_string(started) + "\n");

  const char* sleep = std::getenv("HALVEX_STANDIN_SLEEP_MS");
  Sleep(sleep ? DWORD(std::strtoul(sleep, nullptr, 10)) : 3000);
  append("end_time=" + std::to_string(Now()) + "\n");
  return 0;
}
