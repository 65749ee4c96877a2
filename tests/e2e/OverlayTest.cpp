// The settings overlay as a player meets it: the profile the game gets, and the error box.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "GameFolder.h"
#include "Handles.h"
#include "UiDriver.h"
#include "WideText.h"

namespace {

const DWORD Timeout = 15000;
const char* const OverlayGameProfile =
    "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\nMaxRate=10000\r\n";

// Runs the launcher until the game has been started and has ended, answering the one error box
// the merge is expected to show; returns the box as it was read.
DialogView RunExpectingErrorBox(GameFolder& game) {
  LauncherRun run(game, 300);
  std::optional<DialogView> box = WaitForDialog(run.ProcessId(), "Halvex Launcher", Timeout);
  if (!box) {
    ADD_FAILURE() << "no error box";
    return {};
  }
  EXPECT_TRUE(run.WaitForSplash(0) && !IsWindowVisible(run.Splash))
      << "the box comes before the splash is shown";
  PressOk(*box);
  EXPECT_TRUE(run.WaitForExit(Timeout));
  EXPECT_EQ(run.ExitCode(), 0u);
  EXPECT_EQ(game.GameRuns().size(), 1u) << "the game is started all the same";
  return *box;
}

void ExpectErrorBox(const DialogView& box, const std::string& text) {
  EXPECT_EQ(box.Text, text);
  EXPECT_TRUE(box.HasIcon) << "an error icon";
  EXPECT_EQ(box.ButtonIds, std::vector<int>{IDOK}) << "one button, the system's own OK";
}

} // namespace

TEST(Overlay, TheGameSeesTheMergedLaunchProfile) {
  GameFolder game;
  game.Write("TacticalOps.ini", OverlayGameProfile);
  game.Write("Halvex.settings", "Engine Gamma 1.8\r\nnet name \"Big Wolf\"\r\nNet Password x\r\n");
  LauncherRun run(game, 300);
  ASSERT_TRUE(run.WaitForExit(Timeout));
  EXPECT_FALSE(HasDialog(run.ProcessId(), "Halvex Launcher"));
  EXPECT_EQ(game.Read("standin-seen.ini"), game.Read("Halvex.ini"));
  EXPECT_EQ(ProfileValue(game.File("standin-seen.ini"), "Engine", "Gamma"), "1.8");
  EXPECT_EQ(ProfileValue(game.File("standin-seen.ini"), "Net", "Name"), "Big Wolf");
  EXPECT_EQ(ProfileValue(game.File("standin-seen.ini"), "Net", "Password"), "<absent>");
  EXPECT_EQ(game.Read("TacticalOps.ini"), OverlayGameProfile);
}

TEST(Overlay, MissingSettingsListIsReportedAndTheGameStillStarts) {
  GameFolder game;
  game.Write("TacticalOps.ini", OverlayGameProfile);
  ExpectErrorBox(RunExpectingErrorBox(game), "Datei nicht gefunden.");
  EXPECT_EQ(game.Read("Halvex.ini"), OverlayGameProfile) << "a plain copy";
}

// The German text reaches the box with its umlaut, whatever the code page, and gets no full stop
// after its closing parenthesis.
TEST(Overlay, BlankLineStopsTheListWithTheMissingFieldMessage) {
  GameFolder game;
  game.Write("TacticalOps.ini", OverlayGameProfile);
  game.Write("Halvex.settings", "Engine Gamma 2\r\n\r\nNet Name after\r\n");
  ExpectErrorBox(RunExpectingErrorBox(game), "Listenindex überschreitet das Maximum (2)");
  EXPECT_EQ(ProfileValue(game.File("Halvex.ini"), "Engine", "Gamma"), "2");
  EXPECT_EQ(ProfileValue(game.File("Halvex.ini"), "Net", "Name"), "Player");
}

TEST(Overlay, ReadOnlyGameProfileGivesTheWriteErrorWithThePath) {
  GameFolder game;
  game.Write("TacticalOps.ini", OverlayGameProfile);
  game.SetReadOnly("TacticalOps.ini");
  game.Write("Halvex.settings", "Net Name x\r\n");
  ExpectErrorBox(RunExpectingErrorBox(game),
                 "In " + game.File("Halvex.ini") + " kann nicht geschrieben werden.");
  EXPECT_TRUE(game.IsReadOnly("Halvex.ini"));
  EXPECT_EQ(game.Read("TacticalOps.ini"), OverlayGameProfile);
}

TEST(Overlay, TheCountdownRunsOnWhileTheErrorBoxIsOpen) {
  GameFolder game;
  game.Write("TacticalOps.ini", OverlayGameProfile);
  LauncherRun run(game, 300);
  ASSERT_TRUE(run.WaitForSplash(Timeout));
  std::optional<DialogView> box = WaitForDialog(run.ProcessId(), "Halvex Launcher", Timeout);
  ASSERT_TRUE(box);
  DWORD start = GetTickCount();
  while (game.GameRuns().empty() && GetTickCount() - start < Timeout)
    Sleep(10);
  ASSERT_EQ(game.GameRuns().size(), 1u) << "the game starts with the box still open";
  unsigned long long gameStart = std::stoull(game.GameRuns()[0]["start_time"]);
  EXPECT_GE(gameStart, run.SplashNotYet + 2500 * TicksPerMillisecond);
  EXPECT_LT(gameStart, run.SplashSeen + 5000 * TicksPerMillisecond);
  EXPECT_TRUE(HasDialog(run.ProcessId(), "Halvex Launcher"));
  PressOk(*box);
  ASSERT_TRUE(run.WaitForExit(Timeout));
  EXPECT_EQ(run.ExitCode(), 0u);
}

// Another program (a virus scanner, a sync tool) holds the game profile for a moment while the
// first start copies it: the copy is made all the same. (Held for longer: GameSavesTest.)
TEST(Overlay, AGameProfileHeldForAMomentAtTheFirstStart) {
  GameFolder game;
  game.Write("TacticalOps.ini", OverlayGameProfile);
  game.Write("Halvex.settings", "Net Name Wolf\r\n");
  KernelHandle scanner(CreateFileW(Wide(game.File("TacticalOps.ini")).c_str(), GENERIC_READ, 0,
                                   nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(scanner);
  std::thread release([&] {
    Sleep(400);
    scanner.Reset();
  });
  LauncherRun run(game, 300);
  EXPECT_TRUE(run.WaitForExit(Timeout));
  release.join();
  EXPECT_FALSE(HasDialog(run.ProcessId(), "Halvex Launcher"));
  EXPECT_EQ(ProfileValue(game.File("Halvex.ini"), "Net", "Name"), "Wolf");
  EXPECT_EQ(ProfileValue(game.File("Halvex.ini"), "Net", "MaxRate"), "10000") << "whole";
  EXPECT_EQ(game.Read("TacticalOps.ini"), OverlayGameProfile);
}

// What a power cut during a rewrite leaves: the game gets the whole game profile with the list
// applied, and the damaged file is kept aside.
TEST(Overlay, ADamagedLaunchProfileIsReplacedByAFreshCopy) {
  for (const std::string& damaged : {std::string(), std::string(4096, '\0')}) {
    GameFolder game;
    game.Write("TacticalOps.ini", OverlayGameProfile);
    game.Write("Halvex.ini", damaged);
    game.Write("Halvex.settings", "Net Name Wolf\r\n");
    LauncherRun run(game, 300);
    ASSERT_TRUE(run.WaitForExit(Timeout));
    EXPECT_FALSE(HasDialog(run.ProcessId(), "Halvex Launcher"));
    EXPECT_EQ(ProfileValue(game.File("standin-seen.ini"), "Net", "Name"), "Wolf");
    EXPECT_EQ(ProfileValue(game.File("standin-seen.ini"), "Engine", "Gamma"), "1.0");
    EXPECT_EQ(game.Read("Halvex.ini.damaged"), damaged);
  }
}

// A list saved by Notepad as "UTF-8 with BOM" or as "Unicode" reaches the profile as the same
// bytes a list saved as ANSI gives; one saved as UTF-8 without a mark is taken as its bytes.
TEST(Overlay, TheListsEncodingIsRecognisedByItsMark) {
  using namespace std::string_literals;
  if (GetACP() != 1252)
    GTEST_SKIP() << "the expected bytes are those of code page 1252, not " << GetACP();
  const std::string utf16 = "\xFF\xFEN\0e\0t\0 \0N\0a\0m\0e\0 \0J\0\xFC\0r\0g\0e\0n\0"s;
  const std::pair<std::string, std::string> lists[] = {
      {"\xEF\xBB\xBFNet Name Jürgen\r\n", "J\xfcrgen"},
      {utf16, "J\xfcrgen"},
      {"Net Name Jürgen\r\n", "J\xc3\xbcrgen"},
  };
  for (const auto& [list, written] : lists) {
    GameFolder game;
    game.Write("TacticalOps.ini", OverlayGameProfile);
    game.Write("Halvex.settings", list);
    LauncherRun run(game, 300);
    ASSERT_TRUE(run.WaitForExit(Timeout));
    EXPECT_FALSE(HasDialog(run.ProcessId(), "Halvex Launcher"));
    EXPECT_NE(game.Read("Halvex.ini").find("\r\nName=" + written + "\r\n"), std::string::npos)
        << game.Read("Halvex.ini");
  }
}
