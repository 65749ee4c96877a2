// What players' habits do to the launch profile: two or three starts at once in one folder, a
// start in another folder meanwhile, and starts killed in the middle of their merge. Nothing of
// what the launch profile holds may be lost.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <tuple>

#include "Contained.h"
#include "GameFolder.h"
#include "MergeLock.h"
#include "TestFiles.h"
#include "UiDriver.h"
#include "WideText.h"

namespace {

const DWORD RunTimeout = 300000; // a hang guard
const std::string GameEntry = "[Game]\r\nWrittenByTheGame=yes\r\n";

struct Fixture {
  std::string GameProfile;
  std::string Settings;
  std::map<std::string, std::string> Listed; // "section|key" -> the list's value
};

Fixture MakeFixture(int sections, int keys, int lines) {
  Fixture fixture;
  for (int s = 0; s < sections; ++s) {
    fixture.GameProfile += "[Section" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < keys; ++k)
      fixture.GameProfile += "Key" + std::to_string(k) + "=Value" + std::to_string(k) + "\r\n";
  }
  for (int i = 0; i < lines; ++i) {
    int section = i % sections, key = (i / sections * 7) % keys;
    std::string value = "Listed" + std::to_string(i);
    fixture.Settings +=
        "Section" + std::to_string(section) + " Key" + std::to_string(key) + " " + value + "\r\n";
    fixture.Listed["section" + std::to_string(section) + "|key" + std::to_string(key)] = value;
  }
  return fixture;
}

// Every entry of the game profile, the listed ones with their listed values, and the entry the
// game wrote: what the launch profile must hold after a start.
void ExpectWholeMergedProfile(const std::string& launchProfile, const Fixture& fixture,
                              const std::string& what) {
  std::map<std::string, std::string> launch = ProfileEntries(launchProfile);
  size_t missing = 0, wrong = 0;
  for (const auto& [name, value] : ProfileEntries(fixture.GameProfile)) {
    auto found = launch.find(name);
    if (found == launch.end()) {
      ++missing;
      continue;
    }
    auto listed = fixture.Listed.find(name);
    if (found->second != (listed != fixture.Listed.end() ? listed->second : value))
      ++wrong;
  }
  EXPECT_EQ(missing, 0u) << what << ": entries of the game profile missing";
  EXPECT_EQ(wrong, 0u) << what << ": entries with another value than listed";
  EXPECT_EQ(launch["game|writtenbythegame"], "yes") << what << ": the game's own entry";
}

// The launch profile as a start leaves it whatever moment it is killed at: as it was, or the
// whole result, every entry of the game profile with every listed value and the game's own.
bool AsItWasOrWhole(const GameFolder& game, const Fixture& fixture, const std::string& before) {
  std::string now = game.Read("Halvex.ini");
  if (now == before)
    return true;
  std::map<std::string, std::string> entries = ProfileEntries(now);
  for (const auto& [name, value] : ProfileEntries(fixture.GameProfile)) {
    auto listed = fixture.Listed.find(name);
    auto found = entries.find(name);
    if (found == entries.end() ||
        found->second != (listed != fixture.Listed.end() ? listed->second : value))
      return false;
  }
  return entries.count("game|writtenbythegame") == 1;
}

int RoundsFromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : fallback;
}

// Milliseconds from a launcher's creation to its splash being shown, in a folder of its own.
DWORD MillisecondsToSplash(const std::string& gameProfile, const std::string& settings,
                           bool withLaunchProfile) {
  GameFolder game;
  game.Write("TacticalOps.ini", gameProfile);
  if (withLaunchProfile)
    game.Write("Halvex.ini", gameProfile + GameEntry);
  game.Write("Halvex.settings", settings);
  LauncherRun run(game, 100);
  EXPECT_TRUE(run.WaitForVisibleSplash(RunTimeout));
  DWORD shown = DWORD((SystemTimeNow() - run.CreationTime()) / TicksPerMillisecond);
  EXPECT_TRUE(run.WaitForExit(RunTimeout));
  return shown;
}

// How many launchers start at once, in a folder of what name.
class StartedTogether : public testing::TestWithParam<std::tuple<int, const char*>> {};

// The fault this guards against is a race: each round starts the launchers anew.
TEST_P(StartedTogether, EveryLauncherEndsEveryGameStartsAndNoEntryIsLost) {
  const auto [launchers, folderName] = GetParam();
  const Fixture fixture = MakeFixture(12, 40, 240);
  for (int round = 1; round <= 3; ++round) {
    GameFolder game(true, folderName);
    game.Write("TacticalOps.ini", fixture.GameProfile);
    game.Write("Halvex.ini", fixture.GameProfile + GameEntry);
    game.Write("Halvex.settings", fixture.Settings);
    std::vector<std::unique_ptr<LauncherRun>> runs;
    for (int i = 0; i < launchers; ++i)
      runs.push_back(std::make_unique<LauncherRun>(game, 200));
    for (auto& run : runs) {
      ASSERT_TRUE(run->WaitForExit(RunTimeout));
      EXPECT_EQ(run->ExitCode(), 0u);
      EXPECT_FALSE(HasDialog(run->ProcessId(), "Halvex Launcher"));
    }
    auto gameRuns = game.GameRuns();
    ASSERT_EQ(gameRuns.size(), size_t(launchers)) << "round " << round;
    for (auto& gameRun : gameRuns)
      EXPECT_EQ(gameRun["arguments"], "-INI=Halvex.ini");
    EXPECT_EQ(game.Read("TacticalOps.ini"), fixture.GameProfile);
    ExpectWholeMergedProfile(game.Read("Halvex.ini"), fixture, "round " + std::to_string(round));
    EXPECT_FALSE(game.Exists("Halvex.ini.halvex-tmp"));
    // Wine's desktop is the test program's, never a launcher's: ended with a launcher's job, it
    // would fail every later window under Wine 10.
    EXPECT_TRUE(DesktopRunsOutsideJobs()) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Launchers, StartedTogether,
                         testing::Values(std::make_tuple(2, "halvex game"),
                                         std::make_tuple(3, "halvex game"),
                                         std::make_tuple(2, UnicodeFolderName)),
                         [](const auto& info) {
                           return std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) == UnicodeFolderName ? "InUnicodeFolder"
                                                                                : "");
                         });

// The same list with other values: "Listed<n>" becomes "Other<n>".
Fixture OtherValues(Fixture fixture) {
  for (size_t at; (at = fixture.Settings.find(" Listed")) != std::string::npos;)
    fixture.Settings.replace(at, 7, " Other");
  for (auto& [name, value] : fixture.Listed)
    value.replace(0, 6, "Other");
  return fixture;
}

// How many of the list's entries the launch profile holds with the list's values.
size_t ListedHeld(const std::string& launchProfile, const Fixture& fixture) {
  std::map<std::string, std::string> launch = ProfileEntries(launchProfile);
  size_t held = 0;
  for (const auto& [name, value] : fixture.Listed)
    held += launch[name] == value;
  return held;
}

// Two game folders whose Halvex.ini is a link to one synced file, each with a long list of its
// own, started 0.3 s apart: the starts take turns on that file as two starts of one folder do.
// Each round the file holds every entry with the whole list of the start that went last, no box
// appears, and both games start. The fault this guards against is a race: many rounds.
TEST(Reliability, TwoFoldersLinkedToOneFileTakeTurns) {
  const Fixture first = MakeFixture(20, 80, 1500), second = OtherValues(first);
  TempFolder synced("halvex synced");
  GameFolder one(true, "halvex game one"), two(true, "halvex game two");
  one.Write("TacticalOps.ini", first.GameProfile);
  two.Write("TacticalOps.ini", first.GameProfile);
  one.Write("Halvex.settings", first.Settings);
  two.Write("Halvex.settings", second.Settings);
  synced.Write("Halvex.ini", first.GameProfile + GameEntry);
  if (!MadeSymbolicLink(one.File("Halvex.ini"), synced.File("Halvex.ini")) ||
      !MadeSymbolicLink(two.File("Halvex.ini"), synced.File("Halvex.ini")))
    GTEST_SKIP() << "this system made no symbolic link (Windows: it needs the right to)";
  for (int round = 1; round <= 6; ++round) {
    std::string what = "round " + std::to_string(round);
    LauncherRun runOne(one, 100);
    Sleep(300);
    LauncherRun runTwo(two, 100);
    for (LauncherRun* run : {&runOne, &runTwo}) // a box is a failure, named and pressed away
      for (DWORD waited = 0; !run->WaitForExit(100); waited += 100) {
        if (std::optional<DialogView> box = WaitForDialog(run->ProcessId(), "Halvex Launcher", 0)) {
          ADD_FAILURE() << what << ": a box: " << box->Text;
          PressOk(*box);
        }
        ASSERT_LT(waited, RunTimeout) << what;
      }
    EXPECT_EQ(one.GameRuns().size(), size_t(round)) << what;
    EXPECT_EQ(two.GameRuns().size(), size_t(round)) << what;
    std::string profile = synced.Read("Halvex.ini");
    size_t ofFirst = ListedHeld(profile, first), ofSecond = ListedHeld(profile, second);
    EXPECT_TRUE(ofFirst == first.Listed.size() || ofSecond == second.Listed.size())
        << what << ": " << ofFirst << " entries of the first list, " << ofSecond
        << " of the second, of " << first.Listed.size();
    ExpectWholeMergedProfile(profile, ofFirst == first.Listed.size() ? first : second, what);
    EXPECT_FALSE(synced.Exists("Halvex.ini.halvex-tmp")) << what;
  }
  RemoveSymbolicLink(one.File("Halvex.ini"));
  RemoveSymbolicLink(two.File("Halvex.ini"));
}

// Two shortcuts may reach one folder by different paths, here its short 8.3 name: a launcher
// started by that name waits while the folder's lock is held under its long name.
TEST(Reliability, OneLockForAFolderReachedByItsShortName) {
  GameFolder game(true, "halvex game reached by a short name");
  game.Write("TacticalOps.ini", "[Net]\r\nName=Player\r\n");
  game.Write("Halvex.settings", "Net Name Wolf\r\n");
  wchar_t shortPath[MAX_PATH * 2] = {};
  GetShortPathNameW(Wide(game.Path()).c_str(), shortPath, DWORD(std::size(shortPath)));
  std::string shortFolder = Utf8(shortPath);
  if (shortFolder.empty() || shortFolder == game.Path())
    GTEST_SKIP() << "this volume keeps no 8.3 names";
  auto held = std::make_unique<MergeLock>(game.Path());
  ASSERT_TRUE(held->Held());

  SetGameMilliseconds(200);
  ProgramRun waiting(shortFolder + "HalvexLauncher.exe", "", shortFolder);
  Sleep(4000); // past the countdown: a launcher that did not wait would have started the game
  EXPECT_TRUE(waiting.Running());
  EXPECT_FALSE(game.Exists("Halvex.ini")) << "seeded while the lock was held under the long name";
  held.reset();
  ASSERT_TRUE(waiting.WaitForExit(RunTimeout));
  EXPECT_EQ(game.GameRuns().size(), 1u);
  EXPECT_EQ(ProfileValue(game.File("Halvex.ini"), "Net", "Name"), "Wolf");
}

// While one folder's merge is under way (its lock held), a launcher of another folder merges,
// shows its splash and starts its game; the launcher of the busy folder waits, then goes on.
TEST(Reliability, LaunchersOfDifferentFoldersNeverWaitForEachOther) {
  GameFolder busy(true, "halvex busy"), other(true, "halvex other");
  for (GameFolder* game : {&busy, &other}) {
    game->Write("TacticalOps.ini", "[Net]\r\nName=Player\r\n");
    game->Write("Halvex.settings", "Net Name Wolf\r\n");
  }
  std::string busySpelling = busy.Path();
  for (char& c : busySpelling)
    c = char(toupper((unsigned char)c)); // the lock ignores letter case
  auto held = std::make_unique<MergeLock>(busySpelling);
  ASSERT_TRUE(held->Held());

  LauncherRun waiting(busy, 200), free(other, 200);
  ASSERT_TRUE(free.WaitForVisibleSplash(60000)) << "the other folder's launcher did not wait";
  ASSERT_TRUE(free.WaitForExit(RunTimeout));
  EXPECT_EQ(other.GameRuns().size(), 1u);
  EXPECT_EQ(ProfileValue(other.File("Halvex.ini"), "Net", "Name"), "Wolf");
  EXPECT_TRUE(waiting.Running());
  EXPECT_FALSE(waiting.WaitForSplash(0) && IsWindowVisible(waiting.Splash))
      << "the busy folder's launcher waits before its merge";
  EXPECT_FALSE(busy.Exists("Halvex.ini")) << "not even seeded while another merge is under way";

  held.reset();
  ASSERT_TRUE(waiting.WaitForExit(RunTimeout));
  EXPECT_EQ(waiting.ExitCode(), 0u);
  EXPECT_EQ(busy.GameRuns().size(), 1u);
  EXPECT_EQ(ProfileValue(busy.File("Halvex.ini"), "Net", "Name"), "Wolf");
}

// A launcher killed at a random moment of a long merge (copy, writes, flushes), then a normal
// start: the launch profile is as it was or the whole result, never a part of the list; that
// start is not held up by the dead launcher's lock, and the game gets every entry.
// The series comes in two halves, each with kills of its own, which may run side by side.
// HALVEX_KILL_ROUNDS sets the number of kills of both halves together (for measuring).
class AStartKilledMidMerge : public testing::TestWithParam<int> {};

TEST_P(AStartKilledMidMerge, CostsTheLaunchProfileNothing) {
  const int half = GetParam();
  const Fixture fixture = MakeFixture(40, 60, 3000);
  const int rounds = (RoundsFromEnvironment("HALVEX_KILL_ROUNDS", 12) + 1 - half) / 2;
  GameFolder game;
  game.Write("TacticalOps.ini", fixture.GameProfile);
  game.Write("Halvex.ini", fixture.GameProfile + GameEntry);
  game.Write("Halvex.settings", fixture.Settings);

  // When the merge's writes run here: after the start-up a launcher with an empty list needs
  // to show its splash, until a launcher with the list shows its splash.
  DWORD startMs = MillisecondsToSplash(fixture.GameProfile, "", false);
  DWORD mergeMs = MillisecondsToSplash(fixture.GameProfile, fixture.Settings, true);
  std::mt19937 random(20261215 + half);
  int damaged = 0;
  for (int round = 1; round <= rounds; ++round) {
    DWORD killAfter = std::uniform_int_distribution<DWORD>(startMs, mergeMs)(random);
    const std::string before = fixture.GameProfile + GameEntry;
    game.Write("Halvex.ini", before); // each round starts healthy
    {
      LauncherRun killed(game, 100);
      Sleep(killAfter);
      killed.Kill();
    }
    bool kept = AsItWasOrWhole(game, fixture, before);
    damaged += kept ? 0 : 1;
    EXPECT_TRUE(kept) << "round " << round << ", killed after " << killAfter << " ms";

    size_t gamesBefore = game.GameRuns().size();
    LauncherRun normal(game, 100);
    ASSERT_TRUE(normal.WaitForExit(RunTimeout)) << "the next start is held up";
    EXPECT_EQ(normal.ExitCode(), 0u);
    auto runs = game.GameRuns();
    ASSERT_EQ(runs.size(), gamesBefore + 1) << "round " << round;
    ExpectWholeMergedProfile(game.Read("standin-seen.ini"), fixture,
                             "round " + std::to_string(round) + ", killed after " +
                                 std::to_string(killAfter) + " ms");
  }
  std::printf("start-up %lu ms, merge until %lu ms; %d kills, %d left a launch profile neither as "
              "it was nor whole\n",
              (unsigned long)startMs, (unsigned long)mergeMs, rounds, damaged);
}

INSTANTIATE_TEST_SUITE_P(Reliability, AStartKilledMidMerge, testing::Values(0, 1));

} // namespace
