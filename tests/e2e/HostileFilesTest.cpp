// Hostile and broken files: whatever the game folder holds, the launcher runs to its normal
// end (the game started once, exit code 0) and the game's profile stays byte-identical.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <optional>
#include <random>

#include "GameFolder.h"
#include "Handles.h"
#include "UiDriver.h"

namespace {

const DWORD MergeTimeout = 600000; // a hang guard: the largest merge takes ~15 s when idle
const DWORD BoxTimeout = 15000;
const std::string HostileGameProfile =
    "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\nMaxRate=10000\r\n[Audio]\r\nVolume=5\r\n";
const std::string ListIndexError = "Listenindex überschreitet das Maximum (2)";
const std::string AnyBox = "<any>";

struct HostileCase {
  const char* Name;
  std::function<void(GameFolder&)> Prepare;
  std::string Box; // the error box's text; empty: no box; AnyBox: a box or none
  std::function<void(const GameFolder&)> Check;
  std::string FolderName = "halvex hostile";
};

std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes)
    byte = char(random() & 0xff);
  return bytes;
}

std::string LargeProfile(size_t bytes) {
  std::string profile;
  for (int section = 0; profile.size() < bytes; ++section) {
    profile += "[Section" + std::to_string(section) + "]\r\n";
    for (int key = 0; key < 100; ++key)
      profile += "Key" + std::to_string(key) + "=Value" + std::to_string(key) + "\r\n";
  }
  return profile;
}

const HostileCase Cases[] = {
    {"FiveMegabyteLine", // three fields, then 5 MB of fields that are ignored
     [](GameFolder& game) {
       std::string line = "Engine Gamma 2";
       while (line.size() < (5u << 20))
         line += " ignored\t\"quoted field\"";
       game.Write("Halvex.settings", line);
     },
     "",
     [](const GameFolder& game) {
       EXPECT_EQ(ProfileValue(game.File("Halvex.ini"), "Engine", "Gamma"), "2");
     }},
    {"ZeroBytesInsideLines",
     [](GameFolder& game) {
       game.Write("Halvex.settings",
                  std::string("Engine Gamma 2\0junk\r\nNet Name x\0y z\r\n", 36));
     },
     "",
     [](const GameFolder& game) {
       EXPECT_EQ(ProfileValue(game.File("Halvex.ini"), "Engine", "Gamma"), "2");
       EXPECT_EQ(ProfileValue(game.File("Halvex.ini"), "Net", "Name"), "x");
     }},
    {"RandomBinary",
     [](GameFolder& game) { game.Write("Halvex.settings", RandomBytes(65536, 1234)); }, AnyBox,
     nullptr},
    {"UnterminatedQuote",
     [](GameFolder& game) { game.Write("Halvex.settings", "Net Name \"Big Bad Wolf\r\n"); }, "",
     [](const GameFolder& game) {
       EXPECT_EQ(ProfileValue(game.File("Halvex.ini"), "Net", "Name"), "Big Bad Wolf");
     }},
    {"LoneCarriageReturnsOnly", [](GameFolder& game) { game.Write("Halvex.settings", "\r\r\r\r"); },
     ListIndexError, nullptr},
    {"ValuesWithProfileSyntax",
     [](GameFolder& game) {
       game.Write("Halvex.settings",
                  "Net Name \"a=b\"\r\nNet MaxRate \"[Evil]\"\r\nEngine Gamma \";x]\"\r\n"
                  "Audio Volume \"=Volume=9\"\r\n");
     },
     "",
     [](const GameFolder& game) {
       std::string launch = game.File("Halvex.ini");
       EXPECT_EQ(ProfileValue(launch, "Net", "Name"), "a=b");
       EXPECT_EQ(ProfileValue(launch, "Net", "MaxRate"), "[Evil]");
       EXPECT_EQ(ProfileValue(launch, "Engine", "Gamma"), ";x]");
       EXPECT_EQ(ProfileValue(launch, "Audio", "Volume"), "=Volume=9");
       char sections[1024] = {};
       DWORD length = GetPrivateProfileSectionNamesA(sections, sizeof sections, launch.c_str());
       EXPECT_EQ(std::string(sections, length), std::string("Engine\0Net\0Audio\0", 17))
           << "no section or key was created by a value";
     }},
    {"ReadOnlyLaunchProfile",
     [](GameFolder& game) {
       game.Write("Halvex.ini", HostileGameProfile);
       game.SetReadOnly("Halvex.ini");
       game.Write("Halvex.settings", "Net Name x\r\n");
     },
     "<write error>",
     [](const GameFolder& game) { EXPECT_EQ(game.Read("Halvex.ini"), HostileGameProfile); }},
    {"FolderWithSpacesAndNonAsciiLetters",
     [](GameFolder& game) { game.Write("Halvex.settings", "Net Name \xc4gir\r\n"); }, "",
     [](const GameFolder& game) {
       EXPECT_EQ(ProfileValue(game.File("Halvex.ini"), "Net", "Name"), "\xc4gir");
       EXPECT_EQ(game.GameRuns().at(0)["arguments"], "-INI=Halvex.ini");
     },
     "Täctical Öps"},
};

// Runs the launcher from another working folder to its end, answering every box it shows;
// returns the texts of the launcher's own boxes. Notes, where asked, when the launcher was created
// and when its splash was first seen.
std::vector<std::string> RunAnsweringBoxes(GameFolder& game,
                                           unsigned long long* splashShown = nullptr,
                                           unsigned long long* created = nullptr) {
  TempFolder elsewhere("halvex elsewhere");
  LauncherRun run(game, 200, elsewhere.Path());
  if (created)
    *created = run.CreationTime();
  std::vector<std::string> boxes;
  DWORD start = GetTickCount();
  while (!run.WaitForExit(20) && GetTickCount() - start < MergeTimeout) {
    if (splashShown && !*splashShown && run.WaitForSplash(0) && IsWindowVisible(run.Splash))
      *splashShown = SystemTimeNow();
    if (auto box = WaitForDialog(run.ProcessId(), "Halvex Launcher", 0)) {
      boxes.push_back(box->Text);
      PressOk(*box);
      EXPECT_TRUE(WaitForDialogClosed(*box, BoxTimeout)) << box->Text;
    }
  }
  EXPECT_EQ(run.ExitCode(), 0u) << "the launcher ran to its normal end";
  return boxes;
}

class HostileFilesTest : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileFilesTest, LauncherRunsToItsEndAndKeepsTheGameProfile) {
  const HostileCase& hostile = GetParam();
  GameFolder game(true, hostile.FolderName);
  game.Write("TacticalOps.ini", HostileGameProfile);
  hostile.Prepare(game);

  std::vector<std::string> boxes = RunAnsweringBoxes(game);

  if (hostile.Box == "<write error>") {
    EXPECT_EQ(boxes, std::vector<std::string>{"In " + game.File("Halvex.ini") +
                                              " kann nicht geschrieben werden."});
  } else if (hostile.Box.empty()) {
    EXPECT_TRUE(boxes.empty()) << boxes.at(0);
  } else if (hostile.Box != AnyBox) {
    EXPECT_EQ(boxes, std::vector<std::string>{hostile.Box});
  }
  EXPECT_LE(boxes.size(), 1u);
  EXPECT_EQ(game.GameRuns().size(), 1u) << "the game was started once";
  EXPECT_EQ(game.Read("TacticalOps.ini"), HostileGameProfile) << "the game profile is unchanged";
  if (hostile.Check)
    hostile.Check(game);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFilesTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                           return info.param.Name;
                         });

TEST(HostileFiles, SettingsListHeldOpenForWritingByAnotherProgram) {
  GameFolder game;
  game.Write("TacticalOps.ini", HostileGameProfile);
  game.Write("Halvex.settings", "Net Name x\r\n");
  KernelHandle writer(CreateFileA(game.File("Halvex.settings").c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr));
  ASSERT_TRUE(writer);
  EXPECT_EQ(RunAnsweringBoxes(game), std::vector<std::string>{"E/A-Fehler 32."});
  EXPECT_EQ(game.GameRuns().size(), 1u);
  EXPECT_EQ(game.Read("Halvex.ini"), HostileGameProfile);
}

// A list whose merge into a 200 KB profile takes longer than the countdown: the game then starts
// as soon as the splash has been shown, with every line applied. How long a merge takes depends on
// the machine, so the list doubles until its merge did outlast the countdown.
TEST(HostileFiles, MergeOutlastingTheCountdown) {
  const std::string profile = LargeProfile(200 * 1024);
  const long long countdownMs = 2500;
  for (int lines = 2000;; lines *= 2) {
    ASSERT_LE(lines, 64000) << "no list merged for longer than the countdown";
    GameFolder game;
    game.Write("TacticalOps.ini", profile);
    std::string settings;
    for (int i = 0; i < lines; ++i)
      settings += "Section" + std::to_string(i % 50) + " Key" + std::to_string(i % 100) + " New" +
                  std::to_string(i) + "\r\n";
    game.Write("Halvex.settings", settings);

    unsigned long long splashShown = 0, created = 0;
    EXPECT_TRUE(RunAnsweringBoxes(game, &splashShown, &created).empty());
    ASSERT_NE(splashShown, 0u);
    long long mergeMs = (long long)(splashShown - created) / (long long)TicksPerMillisecond;
    std::printf("%d lines: splash seen %lld ms after the launcher's start\n", lines, mergeMs);
    if (mergeMs <= countdownMs + 1000)
      continue; // merged within the countdown (or too near it to tell): a longer list
    auto runs = game.GameRuns();
    ASSERT_EQ(runs.size(), 1u);
    unsigned long long gameStart = std::stoull(runs[0]["start_time"]);
    long long afterSplash = (long long)(gameStart - splashShown) / (long long)TicksPerMillisecond;
    std::printf("game started %lld ms after the splash was seen\n", afterSplash);
    EXPECT_LT(afterSplash, 1000) << "the launch follows the splash at once";
    // The last line for [Section49] Key99 (lines is a multiple of 100) is the list's last line.
    EXPECT_EQ(ProfileValue(game.File("Halvex.ini"), "Section49", "Key99"),
              "New" + std::to_string(lines - 1));
    EXPECT_EQ(game.Read("TacticalOps.ini"), profile);
    return;
  }
}

} // namespace
