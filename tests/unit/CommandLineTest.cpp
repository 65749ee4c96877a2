// HalvexCheck's command line, read without running anything.
#include <gtest/gtest.h>

#include "CommandLine.h"

namespace {

struct ArgumentsCase {
  std::vector<std::string> Arguments;
  CheckerAction Action;
  std::string Folder;
  std::string Problem;
};

TEST(CheckerCommandLine, ReadsOptionsAndOneFolder) {
  const ArgumentsCase cases[] = {
      {{}, CheckerAction::Check, "", ""},
      {{"C:\\Games\\Tactical Ops"}, CheckerAction::Check, "C:\\Games\\Tactical Ops\\", ""},
      {{"C:\\Games\\Tactical Ops\""}, CheckerAction::Check, "C:\\Games\\Tactical Ops\\", ""},
      {{"D:"}, CheckerAction::Check, "D:", ""},
      {{"--help"}, CheckerAction::Help, "", ""},
      {{"-h"}, CheckerAction::Help, "", ""},
      {{"/?"}, CheckerAction::Help, "", ""},
      {{"C:\\Games", "--help"}, CheckerAction::Help, "", ""},
      {{"--version"}, CheckerAction::Version, "", ""},
      {{"--restore"}, CheckerAction::Restore, "", ""},
      {{"--restore", "D:\\Games"}, CheckerAction::Restore, "D:\\Games\\", ""},
      {{"--verbose"}, CheckerAction::Mistake, "", "Unknown option --verbose."},
      {{"-"}, CheckerAction::Mistake, "", "Unknown option -."},
      {{"A", "B"}, CheckerAction::Mistake, "", "Give one game folder, not 2: \"A\", \"B\"."},
      {{"A", "B", "C"},
       CheckerAction::Mistake,
       "",
       "Give one game folder, not 3: \"A\", \"B\", ..."},
  };
  for (const ArgumentsCase& test : cases) {
    CheckerCommand command = ParseCheckerArguments(test.Arguments);
    std::string shown = test.Arguments.empty() ? "(none)" : test.Arguments[0];
    EXPECT_EQ(command.Action, test.Action) << shown;
    EXPECT_EQ(command.Folder, test.Folder) << shown;
    EXPECT_EQ(command.Problem, test.Problem) << shown;
  }
}

// Only a console window of its own (a double-click) keeps the report on screen until Enter.
TEST(CheckerCommandLine, WaitsOnlyInAConsoleWindowOfItsOwn) {
  struct Case {
    unsigned long Processes;
    bool OutputIsConsole, InputIsConsole, Waits;
  };
  const Case cases[] = {
      {1, true, true, true},   // double-clicked in Explorer
      {2, true, true, false},  // typed into a console, or run from a script
      {1, false, true, false}, // output redirected to a file or a pipe
      {1, true, false, false}, // input from a file or a pipe: nobody to press Enter
      {0, false, false, false} // no console at all
  };
  for (const Case& test : cases)
    EXPECT_EQ(ShouldWaitBeforeClosing(test.Processes, test.OutputIsConsole, test.InputIsConsole),
              test.Waits)
        << test.Processes << " " << test.OutputIsConsole << " " << test.InputIsConsole;
}

TEST(CheckerCommandLine, UsageNamesTheArgumentAndTheExitStatuses) {
  std::string usage;
  for (const std::string& line : CheckerUsage())
    usage += line + "\n";
  EXPECT_EQ(usage.rfind("Usage: HalvexCheck.exe [--restore] [FOLDER]\n", 0), 0u);
  for (const char* part :
       {"--restore", "--help, -h, /?", "--version", "Exit status: 0", " 1 ", " 2 "})
    EXPECT_NE(usage.find(part), std::string::npos) << part;
}

} // namespace
