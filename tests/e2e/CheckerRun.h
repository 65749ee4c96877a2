// Running the settings checker as a player would, and reading what it printed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "TestFiles.h"

struct CheckRun {
  std::vector<std::string> Lines; // in UTF-8, without line ends
  DWORD ExitCode = 0;
};

// How long a checker may take before it counts as hung.
const DWORD CheckerTimeoutMilliseconds = 60000;

// Runs the checker with the arguments as they stand on a command line after the program's name,
// contained (Contained.h), its output through a pipe of its own. Raises std::runtime_error when
// it cannot be started, naming the system's error, or when it has not ended within the time.
CheckRun RunCheckerWith(const std::string& program, const std::string& arguments,
                        DWORD timeoutMs = CheckerTimeoutMilliseconds);

// Runs the checker with the folder as its argument (none when it is empty).
CheckRun RunChecker(const std::string& program, const std::string& folder);

// A copy of the checker in the folder, to be run from there.
void CopyCheckerInto(const TempFolder& folder);
