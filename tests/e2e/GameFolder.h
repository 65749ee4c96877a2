// A temporary game folder holding a copy of the launcher and, unless left out, the stand-in
// game as TacticalOps.exe; and a started launcher, watched from outside.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "Contained.h"
#include "TestFiles.h"

// A folder name no ANSI code page can spell: Cyrillic, Chinese and a character beyond the Basic
// Multilingual Plane.
const char* const UnicodeFolderName = "Игры 游戏 TO 🎮";

class GameFolder : public TempFolder {
public:
  explicit GameFolder(bool withGame = true, const std::string& name = "halvex game");
  // The same in another folder (which must exist), ending in a backslash.
  GameFolder(const std::string& parent, const std::string& name);

  // The stand-in game's records, one map of its key=value lines per start.
  std::vector<std::map<std::string, std::string>> GameRuns() const;

private:
  void CopyPrograms(bool withGame) const;
};

// A program started in a folder, watched from outside; ended at the latest when the object goes,
// together with every process it started (the game a launcher starts included): it runs in a job
// that kills everything in it when it closes. It gets no handle of the test program's.
class ProgramRun {
public:
  ProgramRun(const std::string& program, const std::string& arguments,
             const std::string& workingFolder);
  ~ProgramRun(); // ends the program if it is still running
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  DWORD ProcessId() const { return Started.ProcessId(); }
  // Ends the program at once, as Task Manager or a crash would, and waits until it is gone.
  void Kill();
  bool Running() const { return WaitForSingleObject(Started.Process(), 0) == WAIT_TIMEOUT; }
  bool WaitForExit(DWORD timeoutMs) const;
  DWORD ExitCode() const;
  unsigned long long ExitTime() const { return ProcessTime(true); } // 100 ns units since 1601
  unsigned long long CreationTime() const { return ProcessTime(false); }

private:
  unsigned long long ProcessTime(bool exit) const;

  ContainedProcess Started;
};

class LauncherRun : public ProgramRun {
public:
  // Starts the folder's launcher in workingFolder (the game folder when empty), the stand-in
  // game staying up for gameMilliseconds once it is started.
  LauncherRun(const GameFolder& folder, unsigned gameMilliseconds,
              const std::string& workingFolder = "");

  // Waits for the splash window to exist; returns it (null on time-out). Its creation lies
  // between SplashNotYet and SplashSeen, however late this process got to look.
  HWND WaitForSplash(DWORD timeoutMs);
  // Waits for the splash window to be visible.
  bool WaitForVisibleSplash(DWORD timeoutMs);

  unsigned long long SplashNotYet = 0; // the last search that did not find the window
  unsigned long long SplashSeen = 0;
  HWND Splash = nullptr;
};

// How long the stand-in games started from now on stay up.
void SetGameMilliseconds(unsigned gameMilliseconds);

unsigned long long SystemTimeNow(); // 100 ns units since 1601
const unsigned long long TicksPerMillisecond = 10000;
