#include "GameFolder.h"

#include <sstream>
#include <stdexcept>

#include "UiDriver.h"
#include "WideText.h"

namespace {

// Widened before the shift, since a 32-bit value cannot be shifted by 32: high 1 and low 5 give
// 4294967301.
unsigned long long ToNumber(FILETIME time) {
  return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// "key:process=value": a line for the latest run of that process, written after other runs
// may have begun.
void AddToRun(std::vector<std::map<std::string, std::string>>& runs, const std::string& process,
              const std::string& key, const std::string& value) {
  // Searched from the newest run back, as a process id can be used again; a line whose process has
  // no run is dropped.
  for (auto run = runs.rbegin(); run != runs.rend(); ++run)
    if (auto found = run->find("process"); found != run->end() && found->second == process) {
      (*run)[key] = value;
      return;
    }
}

} // namespace

unsigned long long SystemTimeNow() {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  return ToNumber(now);
}

GameFolder::GameFolder(bool withGame, const std::string& name) : TempFolder(name) {
  CopyPrograms(withGame);
}

GameFolder::GameFolder(const std::string& parent, const std::string& name)
    : TempFolder(parent, name) {
  CopyPrograms(true);
}

void GameFolder::CopyPrograms(bool withGame) const {
  std::string programs = TestProgramFolder();
  CopyFileW(Wide(programs + "HalvexLauncher.exe").c_str(), Wide(File("HalvexLauncher.exe")).c_str(),
            FALSE);
  if (withGame)
    CopyFileW(Wide(programs + "TacticalOps.exe").c_str(), Wide(File("TacticalOps.exe")).c_str(),
              FALSE);
}

std::vector<std::map<std::string, std::string>> GameFolder::GameRuns() const {
  std::vector<std::map<std::string, std::string>> runs;
  std::istringstream record(Read("standin-record.txt"));
  for (std::string line; std::getline(record, line);) {
    // The end is reached here only when the last line has no line end yet, so a half-written value
    // is never taken.
    if (record.eof())
      break; // a line still being written
    // A colon counts only before the equals sign: "a:12=5" sets a to 5 in the run of process 12,
    // while "a=C:\x" is a plain value of the latest run.
    size_t equals = line.find('=');
    if (line == "run")
      runs.emplace_back();
    else if (equals == std::string::npos || runs.empty())
      continue;
    else if (size_t colon = line.find(':'); colon < equals)
      AddToRun(runs, line.substr(colon + 1, equals - colon - 1), line.substr(0, colon),
               line.substr(equals + 1));
    else
      runs.back()[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return runs;
}

ProgramRun::ProgramRun(const std::string& program, const std::string& arguments,
                       const std::string& workingFolder)
    : Started(program, arguments, workingFolder) {}

// Ends this process alone, not its job: a game that a killed launcher started runs on until the
// object goes.
void ProgramRun::Kill() {
  TerminateProcess(Started.Process(), 1);
  WaitForSingleObject(Started.Process(), 5000);
}

ProgramRun::~ProgramRun() {
  if (Running())
    Kill();
} // the job then ends whatever the program started and left running

void SetGameMilliseconds(unsigned gameMilliseconds) {
  SetEnvironmentVariableW(L"HALVEX_STANDIN_SLEEP_MS", std::to_wstring(gameMilliseconds).c_str());
}

LauncherRun::LauncherRun(const GameFolder& folder, unsigned gameMilliseconds,
                         const std::string& workingFolder)
    // The game's time goes to the launcher's environment, so it is set before the start.
    : ProgramRun((SetGameMilliseconds(gameMilliseconds), folder.File("HalvexLauncher.exe")), "",
                 workingFolder.empty() ? folder.Path() : workingFolder) {}

HWND LauncherRun::WaitForSplash(DWORD timeoutMs) {
  if (Splash)
    return Splash;
  // No window can be older than its process, so this is the lower bound before any search.
  SplashNotYet = CreationTime();
  DWORD start = GetTickCount();
  for (;;) { // looks at least once, however late this process gets to run
    unsigned long long searched = SystemTimeNow();
    Splash = FindProcessWindow(ProcessId(), "THalvexForm");
    if (Splash) {
      SplashSeen = SystemTimeNow();
      return Splash;
    }
    SplashNotYet = searched; // a window existing then would have been found
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (GetTickCount() - start > timeoutMs)
      return nullptr;
    Sleep(1);
  }
}

bool LauncherRun::WaitForVisibleSplash(DWORD timeoutMs) {
  // Taken before the first wait, so both waits share one timeout.
  DWORD start = GetTickCount();
  if (!WaitForSplash(timeoutMs))
    return false;
  while (!IsWindowVisible(Splash)) {
    if (GetTickCount() - start > timeoutMs)
      return false;
    Sleep(5);
  }
  return true;
}

bool ProgramRun::WaitForExit(DWORD timeoutMs) const {
  return WaitForSingleObject(Started.Process(), timeoutMs) == WAIT_OBJECT_0;
}

DWORD ProgramRun::ExitCode() const {
  // Also the result while the program still runs, so wait for the exit first.
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(Started.Process(), &code);
  return code;
}

// One of the process's times (its creation or its exit), 100 ns units since 1601.
unsigned long long ProgramRun::ProcessTime(bool exit) const {
  // The exit time means something only once the process has ended.
  FILETIME created, exited, kernel, user;
  GetProcessTimes(Started.Process(), &created, &exited, &kernel, &user);
  return ToNumber(exit ? exited : created);
}
