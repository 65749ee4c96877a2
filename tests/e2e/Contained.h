// Starting a program for a test so that nothing it does can outlive the test or reach the test
// program's own handles: suspended, put into a job that ends every process in it when the job is
// closed, then resumed, inheriting no handle but those named. Every step is checked; one that
// fails raises std::runtime_error naming the program and the system's error.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class ContainedProcess {
public:
  // Starts program with its command line arguments in workingFolder (empty: the test's own).
  // With output, that handle (inheritable) is its standard output and error and the one handle
  // it inherits; without, it inherits none.
  ContainedProcess(const std::string& program, const std::string& arguments,
                   const std::string& workingFolder, HANDLE output = nullptr);
  ~ContainedProcess(); // ends the program and all it started, if still running
  ContainedProcess(const ContainedProcess&) = delete;
  ContainedProcess& operator=(const ContainedProcess&) = delete;

  HANDLE Process() const { return Info.hProcess; }
  DWORD ProcessId() const { return Info.dwProcessId; }
  // Ends every process of the job at once.
  void EndAll();

private:
  void Release();

  PROCESS_INFORMATION Info{};
  HANDLE Job = nullptr;
};

// The processes still running in the jobs of the programs started since the last call, that is,
// of the test now ending: each named ("TacticalOps.exe (process 123)") and ended, after a moment
// given to those already ending. Processes of no job of this test (another test program's) are
// never among them. A job whose processes cannot be listed is named with the system's error.
std::vector<std::string> EndLeftoversOfThisTest();

// Whether Wine's desktop process (explorer.exe) runs, in no job: the one this program started
// before its first job, which outlives every test's programs.
bool DesktopRunsOutsideJobs();

// "cannot start <program>: <the system's text> (error <code>)" for the thread's last error.
std::string CannotStart(const std::string& program, const std::string& step = "");
