// A game folder whose name no ANSI code page can spell, as a player's folder looks when the
// account or the game library has a name outside the system's code page: the launcher finds its
// files, the game starts, the checker reads the folder, and the messages keep every letter.
#include <gtest/gtest.h>

#include <windows.h>

#include "CheckerRun.h"
#include "GameFolder.h"
#include "UiDriver.h"

namespace {

const DWORD UnicodeTimeout = 15000;
const std::string UnicodeGameProfile = "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\n";
const std::string Settings = "Engine Gamma 1.8\r\nNet Name Wolf\r\nNet Password x\r\n";
const std::string Merged = "[Engine]\r\nGamma=1.8\r\n[Net]\r\nName=Wolf\r\n";

TEST(UnicodeFolder, FirstStartSeedsAppliesTheListAndStartsTheGameOnce) {
  GameFolder game(true, UnicodeFolderName);
  game.Write("TacticalOps.ini", UnicodeGameProfile);
  game.Write("Halvex.settings", Settings);
  LauncherRun run(game, 300);
  ASSERT_TRUE(run.WaitForExit(UnicodeTimeout * 2));
  EXPECT_EQ(run.ExitCode(), 0u);
  EXPECT_FALSE(HasDialog(run.ProcessId(), "Halvex Launcher"));

  EXPECT_EQ(game.Read("Halvex.ini"), Merged);
  EXPECT_EQ(game.Read("TacticalOps.ini"), UnicodeGameProfile);
  auto runs = game.GameRuns();
  ASSERT_EQ(runs.size(), 1u) << "the game starts exactly once";
  EXPECT_EQ(runs[0]["arguments"], "-INI=Halvex.ini");
  EXPECT_EQ(runs[0]["working_folder"] + "\\", game.Path());
  EXPECT_EQ(game.Read("standin-seen.ini"), Merged) << "the game found its launch profile";
  EXPECT_GE(run.ExitTime(), std::stoull(runs[0]["end_time"])) << "the launcher waits for it";
}

// The path in the message keeps every letter of the folder's name.
TEST(UnicodeFolder, TheWriteErrorNamesTheFolderInFull) {
  GameFolder game(true, UnicodeFolderName);
  game.Write("TacticalOps.ini", UnicodeGameProfile);
  game.SetReadOnly("TacticalOps.ini");
  game.Write("Halvex.settings", "Net Name x\r\n");
  LauncherRun run(game, 300);
  std::optional<DialogView> box = WaitForDialog(run.ProcessId(), "Halvex Launcher", UnicodeTimeout);
  ASSERT_TRUE(box) << "no error box";
  EXPECT_EQ(box->Text, "In " + game.File("Halvex.ini") + " kann nicht geschrieben werden.");
  PressOk(*box);
  ASSERT_TRUE(run.WaitForExit(UnicodeTimeout));
  EXPECT_EQ(game.GameRuns().size(), 1u);
}

// Given the folder as its argument, and started inside it with none, the checker reports every
// line of the list, with the folder's name whole.
TEST(UnicodeFolder, TheCheckerReadsTheFolderEitherWay) {
  GameFolder game(true, UnicodeFolderName);
  game.Write("TacticalOps.ini", UnicodeGameProfile);
  game.Write("Halvex.settings", Settings);
  CopyCheckerInto(game);
  const std::vector<std::string> expected = {
      "Checking the settings list in " + game.Path(),
      "Halvex.ini does not exist yet: the first start will create it as a copy of "
      "TacticalOps.ini.",
      "line 1: [Engine] Gamma = \"1.8\": would be written (replaces \"1.0\")",
      "line 2: [Net] Name = \"Wolf\": would be written (replaces \"Player\")",
      "line 3: [Net] Password = \"x\": skipped, the game profile has no key Password in [Net]",
      "Summary: 2 would be written, 0 unchanged, 1 skipped.",
  };
  for (const std::string& folder : {game.Path(), std::string()}) {
    CheckRun check = RunChecker(folder.empty() ? game.File("HalvexCheck.exe")
                                               : TestProgramFolder() + "HalvexCheck.exe",
                                folder);
    EXPECT_EQ(check.Lines, expected) << (folder.empty() ? "inside" : "with the argument");
    EXPECT_EQ(check.ExitCode, 1u);
  }
}

} // namespace
