// HalvexCheck: shows what the launcher would do with each line of Halvex.settings, and why a
// line would be skipped. Looks at its own folder, or at the game folder given as its argument.
// Writes and creates no file. Exit status: 0 every line takes effect, 1 some are skipped,
// 2 the merge would stop at an error, a file is missing or damaged, or the command line is wrong.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "SettingsCheck.h"
#include "SysUtils.h"

namespace {

const int CommandLineWrong = 2;

bool IsConsole(DWORD which) {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(which), &mode);
}

// Text in the ANSI code page: a console shows it through the wide API (its own code page may
// differ); a pipe or file gets the bytes as they are.
void PrintLine(const std::string& text) {
  if (IsConsole(STD_OUTPUT_HANDLE)) {
    std::string line = text + "\r\n";
    std::wstring wide(line.size(), L'\0');
    int length = MultiByteToWideChar(CP_ACP, 0, line.data(), int(line.size()), wide.data(),
                                     int(wide.size()));
    DWORD written;
    WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), wide.data(), DWORD(length), &written, nullptr);
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
  }
}

// Nothing to read, or not a folder: named in one line, with no profile or list read.
std::string FolderProblem(const std::string& folder) {
  // A file is asked for by its own name: "name\" is no file at all.
  bool root = folder.size() <= 3 && folder.find(':') != std::string::npos;
  std::string path = root ? folder : folder.substr(0, folder.size() - 1);
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return "The folder " + folder + " does not exist.";
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return path + " is not a folder.";
  return "";
}

int Mistake(const std::string& problem) {
  PrintLine(problem);
  PrintLine(UsageHint);
  return CommandLineWrong;
}

int Run(const CheckerCommand& command) {
  switch (command.Action) {
  case CheckerAction::Help:
    for (const std::string& line : CheckerUsage())
      PrintLine(line);
    return 0;
  case CheckerAction::Version: PrintLine(CheckerVersionLine()); return 0;
  case CheckerAction::Mistake: return Mistake(command.Problem);
  case CheckerAction::Check: break;
  }
  std::string folder = command.Folder.empty() ? ProgramDirectory() : command.Folder;
  if (std::string problem = FolderProblem(folder); !problem.empty())
    return Mistake(problem);
  PrintLine("Checking the settings list in " + folder);
  CheckReport report = CheckSettings(OverlayFiles::In(folder));
  for (const std::string& line : report.Lines)
    PrintLine(line);
  return int(report.Status);
}

// A console window Windows opened for a double-click closes with the program: keep it open
// until the player has read the report.
void WaitIfDoubleClicked() {
  DWORD processes[2];
  DWORD count = GetConsoleProcessList(processes, 2);
  if (!ShouldWaitBeforeClosing(count, IsConsole(STD_OUTPUT_HANDLE), IsConsole(STD_INPUT_HANDLE)))
    return;
  PrintLine("");
  PrintLine("Press Enter to close this window.");
  char line[256];
  DWORD read;
  ReadConsoleA(GetStdHandle(STD_INPUT_HANDLE), line, sizeof line, &read, nullptr);
}

} // namespace

int main(int argc, char** argv) {
  int status = Run(ParseCheckerArguments(std::vector<std::string>(argv + 1, argv + argc)));
  WaitIfDoubleClicked();
  return status;
}
