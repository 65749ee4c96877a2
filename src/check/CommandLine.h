// HalvexCheck's command line: HalvexCheck.exe [--restore] [FOLDER], or one of its options. Needs no
// Windows API.
#pragma once

#include <string>
#include <vector>

enum class CheckerAction { Check, Restore, Help, Version, Mistake };

struct CheckerCommand {
  CheckerAction Action = CheckerAction::Check;
  std::string Folder;  // the game folder given (empty: the checker's own folder)
  std::string Problem; // what is wrong with the command line, in one line
};

// Reads the arguments after the program name: --help, -h and /? ask for the usage, --version for
// the version, --restore for putting the last good copy back; any other argument starting with "-"
// is an unknown option; at most one folder.
CheckerCommand ParseCheckerArguments(const std::vector<std::string>& arguments);

// The folder as given, made to end in a separator. "C:\Games\Tactical Ops\" reaches a program
// with a quote for its last backslash (the command line's rules read backslash-quote as a
// quote): that quote is read as the backslash meant.
std::string AsFolder(std::string folder);

std::vector<std::string> CheckerUsage();
std::string CheckerVersionLine();
const char* const UsageHint = "Try \"HalvexCheck.exe --help\" for what it takes.";

// Whether to wait for Enter before ending: only when the console window is the checker's alone
// (Windows made it for a double-click) and both input and output are that console. Started from
// a console, a script, or with input or output redirected, it never waits.
bool ShouldWaitBeforeClosing(unsigned long consoleProcesses, bool outputIsConsole,
                             bool inputIsConsole);
