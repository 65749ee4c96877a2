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

// Runs the checker with the arguments as they stand on a command line after the program's name.
CheckRun RunCheckerWith(const std::string& program, const std::string& arguments);

// Runs the checker with the folder as its argument (none when it is empty).
CheckRun RunChecker(const std::string& program, const std::string& folder);

// A copy of the checker in the folder, to be run from there.
void CopyCheckerInto(const TempFolder& folder);
