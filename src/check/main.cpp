// HalvexCheck: shows what the launcher would do with each line of Halvex.settings, and why a
// line would be skipped. Looks at its own folder, or at the game folder given as its argument.
// Writes and creates no file in the game folder, but for --restore, which puts the last good copy
// back; it tries the start's build on a copy in a folder of its own for temporary files, removed
// after. Exit status: 0
// every line takes effect, 1 some are skipped, 2 the merge would stop at an error, a file is
// missing, or the command line is wrong.
#include <windows.h>

#include <iterator>
#include <string>
#include <vector>

#include "AnsiText.h"
#include "CommandLine.h"
#include "PieceWriter.h"
#include "RestoreLastGood.h"
#include "SettingsCheck.h"
#include "SysUtils.h"
#include "WideText.h"

namespace {

const int CommandLineWrong = 2;

bool IsConsole(DWORD which) {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(which), &mode);
}

// Lines in UTF-8: a console shows them through the wide API, whatever its own code page. A pipe
// or file gets them in the ANSI code page, as other console programs write, unless a character
// has no place there: then the whole output is UTF-8, so that no letter is lost. False when the
// output could not be written whole.
bool PrintLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (IsConsole(STD_OUTPUT_HANDLE)) {
    std::wstring wide = Wide(text);
    return WriteInPieces(std::wstring_view(wide),
                         [&](const wchar_t* piece, size_t length, size_t& written) {
                           DWORD count = 0;
                           bool done = WriteConsoleW(output, piece, DWORD(length), &count, nullptr);
                           written = count;
                           return done;
                         });
  }
  bool fits = false;
  std::string ansi = Utf8ToAnsi(text, &fits);
  return WriteInPieces(std::string_view(fits ? ansi : text),
                       [&](const char* piece, size_t length, size_t& written) {
                         DWORD count = 0;
                         bool done = WriteFile(output, piece, DWORD(length), &count, nullptr);
                         written = count;
                         return done;
                       });
}

// Nothing to read, or not a folder: named in one line, with no profile or list read.
std::string FolderProblem(const std::string& folder) {
  // A file is asked for by its own name: "name\" is no file at all.
  bool root = folder.size() <= 3 && folder.find(':') != std::string::npos;
  std::string path = root ? folder : folder.substr(0, folder.size() - 1);
  DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return "The folder " + folder + " does not exist.";
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return path + " is not a folder.";
  return "";
}

int Mistake(const std::string& problem) {
  PrintLines({problem, UsageHint});
  return CommandLineWrong;
}

// How long a restore waits for a launcher that is applying the list in the folder.
const DWORD RestoreLockWaitMilliseconds = 30000;

int Restore(const OverlayFiles& files) {
  RestoreOutcome outcome = RestoreLastGoodCopy(files, RestoreLockWaitMilliseconds);
  PrintLines({"Putting the last good copy back in " + files.Folder, outcome.Message});
  return outcome.Restored ? 0 : int(CheckStatus::Stopped);
}

int Run(const CheckerCommand& command) {
  switch (command.Action) {
  case CheckerAction::Help: PrintLines(CheckerUsage()); return 0;
  case CheckerAction::Version: PrintLines({CheckerVersionLine()}); return 0;
  case CheckerAction::Mistake: return Mistake(command.Problem);
  case CheckerAction::Check:
  case CheckerAction::Restore: break;
  }
  std::string folder = command.Folder.empty() ? ProgramDirectory() : command.Folder;
  if (std::string problem = FolderProblem(folder); !problem.empty())
    return Mistake(problem);
  if (command.Action == CheckerAction::Restore)
    return Restore(OverlayFiles::In(folder));
  CheckReport report = CheckSettings(OverlayFiles::In(folder));
  report.Lines.insert(report.Lines.begin(), "Checking the settings list in " + folder);
  if (!PrintLines(report.Lines))
    return int(CheckStatus::Stopped); // a report that did not arrive whole tells nothing
  return int(report.Status);
}

// A console window Windows opened for a double-click closes with the program: keep it open
// until the player has read the report.
void WaitIfDoubleClicked() {
  DWORD processes[2];
  DWORD count = GetConsoleProcessList(processes, 2);
  if (!ShouldWaitBeforeClosing(count, IsConsole(STD_OUTPUT_HANDLE), IsConsole(STD_INPUT_HANDLE)))
    return;
  PrintLines({"", "Press Enter to close this window."});
  wchar_t line[256];
  DWORD read;
  ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), line, DWORD(std::size(line)), &read, nullptr);
}

} // namespace

// The arguments arrive in UTF-16, so a folder of any name reaches the checker whole.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.push_back(Utf8(argv[i]));
  int status = Run(ParseCheckerArguments(arguments));
  WaitIfDoubleClicked();
  return status;
}
