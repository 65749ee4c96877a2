/*
 * Turns the checker's arguments into one command and supplies the usage, the version line and the
 * decision whether to wait before closing. Arguments are read left to right, and help, version or
 * an unknown option ends the reading at once. Folders are only collected on the way and counted
 * after the loop, so an option mistake is reported before a surplus folder.
 */
#include "CommandLine.h"

#include "HalvexVersion.h"

namespace {

bool IsHelp(const std::string& argument) {
  return argument == "--help" || argument == "-h" || argument == "/?";
}

} // namespace

CheckerCommand ParseCheckerArguments(const std::vector<std::string>& arguments) {
  CheckerCommand command;
  std::vector<std::string> folders;
  for (const std::string& argument : arguments) {
    // The first deciding argument wins: "--restore --help" gives Help and drops the restore, while
    // "--other --help" gives Mistake.
    if (IsHelp(argument))
      return {CheckerAction::Help, "", ""};
    if (argument == "--version")
      return {CheckerAction::Version, "", ""};
    if (argument == "--restore") {
      command.Action = CheckerAction::Restore;
      continue;
    }
    // An empty argument is not an option: it counts as a folder, and AsFolder leaves it empty,
    // which stands for the checker's own folder.
    if (!argument.empty() && argument[0] == '-')
      return {CheckerAction::Mistake, "", "Unknown option " + argument + "."};
    folders.push_back(argument);
  }
  if (folders.size() > 1)
    return {CheckerAction::Mistake, "",
            "Give one game folder, not " + std::to_string(folders.size()) + ": \"" + folders[0] +
                "\", \"" + folders[1] + "\"" + (folders.size() > 2 ? ", ..." : ".")};
  if (!folders.empty())
    command.Folder = AsFolder(folders[0]);
  return command;
}

std::string AsFolder(std::string folder) {
  if (!folder.empty() && folder.back() == '"')
    folder.back() = '\\';
  // A bare "D:" keeps its meaning, the current folder of that drive; an added backslash would turn
  // it into the drive's root.
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/' && folder.back() != ':')
    folder += '\\';
  return folder;
}

std::vector<std::string> CheckerUsage() {
  return {
      "Usage: HalvexCheck.exe [--restore] [FOLDER]",
      "Shows what Halvex Launcher would do with each line of Halvex.settings in the game folder",
      "FOLDER (by default the folder HalvexCheck.exe is in), and why a line would be skipped.",
      "It writes nothing in the game folder and does not start the game.",
      "",
      "Options:",
      "  --restore       put the last good copy Halvex.ini.lastgood back as Halvex.ini, the safe",
      "                  way: the current Halvex.ini is first set aside as",
      "                  Halvex.ini.before-restore (.2, .3, ... when that is taken);",
      "                  close the game first",
      "  --help, -h, /?  show this text",
      "  --version       show the name and version",
      "",
      "Exit status: 0 every line takes effect, 1 some lines would be skipped, 2 the merge would",
      "stop at an error, a file is missing, or the command line is wrong. With --restore: 0 the",
      "copy is back, 2 it was not put back (the report says why).",
  };
}

std::string CheckerVersionLine() {
  return std::string("HalvexCheck ") + HALVEX_VERSION_TEXT + " (Halvex Launcher)";
}

bool ShouldWaitBeforeClosing(unsigned long consoleProcesses, bool outputIsConsole,
                             bool inputIsConsole) {
  return consoleProcesses == 1 && outputIsConsole && inputIsConsole;
}
