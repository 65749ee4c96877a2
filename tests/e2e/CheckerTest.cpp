// The settings checker, run as a player runs it, on small game folders.
#include <gtest/gtest.h>

#include <windows.h>

#include <sddl.h>
#include <shlobj.h>

#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "CheckerRun.h"
#include "GameFolder.h"
#include "HalvexVersion.h"
#include "Handles.h"
#include "MergeLock.h"
#include "TestFiles.h"
#include "WideText.h"

namespace {

// Engine.GameEngine repeats keys on purpose, one entry per package or actor.
const std::string GameProfile =
    "[Engine]\r\nGamma=1.0\r\nBrightness=0.5\r\n[Net]\r\nName=Player\r\n"
    "[Engine.GameEngine]\r\nServerPackages=SoldierSkins\r\n"
    "ServerPackages=TOModels\r\nserverpackages=TOSounds\r\n"
    "ServerActors=IpDrv.UdpBeacon\r\n"
    "ServerActors=IpServer.UdpServerQuery\r\nEditPackages=Core\r\n";

// One row of the table below, filled by position. The files come as optionals because a missing
// file and an empty one are different cases: std::nullopt leaves the file out, while "" writes one
// of 0 bytes, which the checker reports as damaged. The fields after ExitCode default to
// std::nullopt, so most rows stop there; a row that sets a later one must spell out std::nullopt
// for those in between.
struct CheckCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold just
  // letters, digits and underscores, as googletest demands of parameter names.
  const char* Name;
  std::optional<std::string> Settings;
  std::optional<std::string> LaunchProfile;
  // When false, TacticalOps.ini is not written at all, and OwnGameProfile has no effect.
  bool WithGameProfile;
  std::vector<std::string> Report; // after the heading; "{folder}" stands for the game folder
  // In the table, 0 goes with a report in which no line is skipped, 1 with skipped lines, and 2
  // with a merge that would stop early or a game profile that is missing. The 2 wins over the 1:
  // MissingGameProfile has one skipped line and still expects 2.
  DWORD ExitCode;
  std::optional<std::string> EarlierCopy = std::nullopt;    // Halvex.ini.bak, of an earlier version
  std::optional<std::string> DamagedCopy = std::nullopt;    // set aside by an earlier start
  std::optional<std::string> OwnGameProfile = std::nullopt; // instead of GameProfile
  std::optional<std::string> LastGoodCopy = std::nullopt;   // written 2026-01-02 03:04
};

// A game profile of twelve sections, Section0 to Section11, of one key each.
const std::string ManySections = [] {
  std::string profile;
  // The sizes matter to the damage cases: a section with a one-digit number takes 20 bytes (12 for
  // "[Section0]" and its line end, 8 for "Key0=v" and its own). That is why the case with a zero
  // page after Section0 expects "from byte 20".
  for (int i = 0; i < 12; ++i)
    profile += "[Section" + std::to_string(i) + "]\r\nKey" + std::to_string(i) + "=v\r\n";
  return profile;
}();

// Expected right after the heading when there is a game profile but no Halvex.ini. The texts here
// are compared whole with what the checker prints, so a change of wording there needs the same
// change here.
const std::string NoLaunchProfileYet =
    "Halvex.ini does not exist yet: the first start will create it as a copy of TacticalOps.ini.";
// A whole launch profile, before the first start of this version kept a last good copy.
const std::string WholeNoLastGood =
    "The launch profile is whole; there is no last good copy yet: the next start keeps one.";
// The date is the one the test stamps on Halvex.ini.lastgood through SetWritten; this text,
// FromTheLastGoodCopy and that call must change together.
const std::string WholeWithLastGood =
    "The launch profile is whole; the last good copy is from 2026-01-02 03:04.";

// The notice expected for a list that carries a byte order mark; a list in UTF-8 without one gets
// a remark on the line concerned instead. The code page is spelled out as 1252, so these cases
// expect a system whose ANSI code page is that one.
std::string ReadAs(const std::string& encoding) {
  return "The settings list is " + encoding +
         ": it is read as such and converted to the system's code page (1252).";
}

// Both arguments land in the middle of a sentence, so they take no capital and no full stop. The
// default for madeFrom suits a folder with no last good copy, where the game profile is the
// source; rows that set LastGoodCopy pass FromTheLastGoodCopy. The source also decides what the
// list lines compare with: in DamagedWithALastGoodCopy, Gamma replaces "3" from that copy, not
// "1.0" from GameProfile.
std::string Damaged(const std::string& what, const std::string& madeFrom = "TacticalOps.ini") {
  return "Halvex.ini is damaged: " + what +
         ". The next start sets it aside as Halvex.ini.damaged, builds it anew from " + madeFrom +
         " with the list applied, so the lines below compare with that.";
}

// Goes into Damaged as madeFrom, hence a phrase and not a sentence.
const std::string FromTheLastGoodCopy = "the last good copy Halvex.ini.lastgood (2026-01-02 03:04)";

// Sets the file's last write time to a moment of local time.
void SetWritten(const std::string& path, WORD year, WORD month, WORD day, WORD hour, WORD minute) {
  // The third member is the day of the week, which SystemTimeToFileTime ignores, so 0 will do for
  // any date.
  SYSTEMTIME local{year, month, 0, day, hour, minute, 0, 0};
  FILETIME localTime, time;
  SystemTimeToFileTime(&local, &localTime);
  // File times are kept in UTC, so the local moment is converted before it is stamped; without
  // this the report would show an hour shifted by the time zone.
  LocalFileTimeToFileTime(&localTime, &time);
  // The right to write attributes is all that SetFileTime needs, and OPEN_EXISTING keeps a
  // mistyped path from creating a file.
  KernelHandle file(CreateFileW(Wide(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  // The two null pointers leave the creation and last access times as they are.
  SetFileTime(file.Get(), nullptr, nullptr, &time);
}

// Follows the key's name and the count, hence the leading space: "the game profile has
// ServerPackages 3" and then this. The count ignores case, as GameProfile spells its third entry
// serverpackages. EditPackages stands there once, so its line carries no hint.
const std::string RepeatedHint =
    " times in [Engine.GameEngine]: only the first is replaced, and a list line cannot add a "
    "repeated entry";

// Puts the real folder into an expected line. It takes the line by value because it edits it, and
// searches from the start again after each replacement, so the loop ends only if the folder's own
// name does not contain "{folder}". The 8 is the length of that marker. The path put in ends with
// a backslash, so a file name follows the marker directly, as in "{folder}TacticalOps.ini".
std::string Resolved(std::string line, const std::string& folder) {
  for (size_t at; (at = line.find("{folder}")) != std::string::npos;)
    line.replace(at, 8, folder);
  return line;
}

// Holds no state of its own: each case lays out its files in a fresh temporary folder within the
// test body, so no case sees what another one left.
class CheckerTest : public testing::TestWithParam<CheckCase> {};

// Lays out the files a row asks for, runs the checker once on the folder, and compares the whole
// output and the exit code with the row.
TEST_P(CheckerTest, ReportsEachLineAndExitsWithItsStatus) {
  const CheckCase& check = GetParam();
  TempFolder game("halvex check");
  // OwnGameProfile takes the place of GameProfile as a whole; nothing of the two is mixed.
  if (check.WithGameProfile)
    game.Write("TacticalOps.ini", check.OwnGameProfile.value_or(GameProfile));
  if (check.Settings)
    game.Write("Halvex.settings", *check.Settings);
  if (check.LaunchProfile)
    game.Write("Halvex.ini", *check.LaunchProfile);
  if (check.EarlierCopy)
    game.Write("Halvex.ini.bak", *check.EarlierCopy);
  if (check.DamagedCopy)
    game.Write("Halvex.ini.damaged", *check.DamagedCopy);
  if (check.LastGoodCopy) {
    game.Write("Halvex.ini.lastgood", *check.LastGoodCopy);
    // Comes after the write, which would otherwise leave the current time on the file, and the
    // expected lines name a fixed date.
    SetWritten(game.File("Halvex.ini.lastgood"), 2026, 1, 2, 3, 4);
  }

  // The heading expected below still ends in the backslash, so this also covers the checker
  // putting it back. Other tests hand over game.Path() as it is, so both forms are run.
  std::string folderArgument =
      game.Path().substr(0, game.Path().size() - 1); // no trailing backslash
  CheckRun run = RunChecker(TestProgramFolder() + "HalvexCheck.exe", folderArgument);

  // The heading is common to all rows, so they leave it out. The two lists are compared as a
  // whole: an extra, missing or misplaced line fails the case just as a wrong word does.
  std::vector<std::string> expected{"Checking the settings list in " + game.Path()};
  for (const std::string& line : check.Report)
    expected.push_back(Resolved(line, game.Path()));
  EXPECT_EQ(run.Lines, expected);
  EXPECT_EQ(run.ExitCode, check.ExitCode);
  // The folder is named once, at the top; a box's text, quoted as the box shows it, keeps it.
  for (size_t i = 1; i < run.Lines.size(); ++i) {
    // The comparison above would accept a path that a row itself expects; this check rejects it
    // outside a quoted message. DamagedGameProfile is the row that has one inside such a message.
    if (run.Lines[i].find("with the message \"") == std::string::npos) {
      EXPECT_EQ(run.Lines[i].find(game.Path()), std::string::npos) << run.Lines[i];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CheckerTest,
    testing::Values(
        CheckCase{"Applied",
                  "Engine Gamma 2\r\n",
                  std::nullopt,
                  true,
                  {NoLaunchProfileYet,
                   "line 1: [Engine] Gamma = \"2\": would be written (replaces \"1.0\")",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0},
        CheckCase{"Unchanged",
                  "Engine Gamma 2\r\nengine GAMMA 2\r\n",
                  "[Engine]\r\nGamma=2\r\n",
                  true,
                  {WholeNoLastGood, "line 1: [Engine] Gamma = \"2\": unchanged, already that value",
                   "line 2: [engine] GAMMA = \"2\": unchanged, already that value",
                   "Summary: 0 would be written, 2 unchanged, 0 skipped."},
                  0},
        CheckCase{"NewKeyInAnOldLaunchProfile",
                  "Net Name x\r\nNet Name y\r\n",
                  "[Engine]\r\nGamma=1.0\r\n",
                  true,
                  {WholeNoLastGood, "line 1: [Net] Name = \"x\": would be written (new key)",
                   "line 2: [Net] Name = \"y\": would be written (replaces \"x\")",
                   "Summary: 2 would be written, 0 unchanged, 0 skipped."},
                  0},
        CheckCase{
            "SkippedWithSuggestions",
            "Engin Gamma 2\r\nEngine Gama 2\r\nAudio Volume 3\r\n",
            std::nullopt,
            true,
            {NoLaunchProfileYet,
             "line 1: [Engin] Gamma = \"2\": skipped, the game profile has no section [Engin]; "
             "did you mean [Engine]?",
             "line 2: [Engine] Gama = \"2\": skipped, the game profile has no key Gama in "
             "[Engine]; did you mean Gamma?",
             "line 3: [Audio] Volume = \"3\": skipped, the game profile has no section [Audio]",
             "Summary: 0 would be written, 0 unchanged, 3 skipped."},
            1},
        CheckCase{"LaunchProfileMadeWithoutTheGameProfile",
                  "Section1 Key1 2\r\n",
                  "[Section1]\r\nKey1=2\r\n",
                  true,
                  {"Halvex.ini has 1 section, the game profile 12: it looks made without a "
                   "copy of the game profile, as an older launcher could leave it, and the game "
                   "misses all other settings. Rename it (to Halvex.ini.old, for example, "
                   "which keeps what the game saved in it), and the next start copies "
                   "TacticalOps.ini anew.",
                   "line 1: [Section1] Key1 = \"2\": unchanged, already that value",
                   "Summary: 0 would be written, 1 unchanged, 0 skipped."},
                  0,
                  std::nullopt,
                  std::nullopt,
                  ManySections},
        CheckCase{"GameProfileWithAUtf8Mark",
                  "Section1 Key1 2\r\n",
                  std::nullopt,
                  true,
                  {NoLaunchProfileYet,
                   "TacticalOps.ini begins with a UTF-8 byte order mark: Windows' profile "
                   "service then cannot read its first section, and lines for that section are "
                   "skipped. Save it as ANSI to fix that.",
                   "line 1: [Section1] Key1 = \"2\": would be written (replaces \"v\")",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0,
                  std::nullopt,
                  std::nullopt,
                  "\xEF\xBB\xBF" + ManySections},
        CheckCase{"ListInUtf8WithAMark",
                  "\xEF\xBB\xBFNet Name Jürgen\r\n",
                  std::nullopt,
                  true,
                  {NoLaunchProfileYet, ReadAs("UTF-8 with a byte order mark"),
                   "line 1: [Net] Name = \"Jürgen\": would be written (replaces \"Player\")",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0},
        CheckCase{"ListInUtf16",
                  std::string("\xFF\xFEN\0e\0t\0 \0N\0a\0m\0e\0 \0J\0\xFC\0r\0g\0e\0n\0", 32),
                  std::nullopt,
                  true,
                  {NoLaunchProfileYet, ReadAs("UTF-16 (little-endian) with a byte order mark"),
                   "line 1: [Net] Name = \"Jürgen\": would be written (replaces \"Player\")",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0},
        CheckCase{"ListInUtf8WithAMarkAndLettersBeyondTheCodePage",
                  "\xEF\xBB\xBFNet Name Игорь\r\n",
                  std::nullopt,
                  true,
                  {NoLaunchProfileYet, ReadAs("UTF-8 with a byte order mark"),
                   "line 1: [Net] Name = \"?????\": would be written (replaces \"Player\"); this "
                   "line has letters that code page 1252 cannot hold, and they are read as shown",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0},
        CheckCase{"ListInUtf8WithoutAMark",
                  "Net Name Jürgen\r\n",
                  std::nullopt,
                  true,
                  {NoLaunchProfileYet,
                   "line 1: [Net] Name = \"JÃ¼rgen\": would be written (replaces \"Player\"); the "
                   "list looks saved as UTF-8 without a byte order mark: this line, meant as "
                   "\"Net Name Jürgen\", is read as shown; save the list as ANSI (or as UTF-8 "
                   "with BOM) to have it read as meant",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0},
        CheckCase{"NullAndQuotedValues",
                  "Net Name NULL\r\nEngine Gamma \"a \"\"b\"\" c\"\r\n",
                  std::nullopt,
                  true,
                  {NoLaunchProfileYet,
                   "line 1: [Net] Name = \"\": would be written (replaces \"Player\")",
                   "line 2: [Engine] Gamma = \"a \"b\" c\": would be written (replaces \"1.0\")",
                   "Summary: 2 would be written, 0 unchanged, 0 skipped."},
                  0},
        CheckCase{"BlankLineMidList",
                  "Engine Gamma 2\r\n\r\nNet Name x\r\n",
                  std::nullopt,
                  true,
                  {NoLaunchProfileYet,
                   "line 1: [Engine] Gamma = \"2\": would be written (replaces \"1.0\")",
                   "line 2: the merge would stop here with the message \"Listenindex "
                   "überschreitet das Maximum (2)\"",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped; the merge would stop "
                   "early at line 2."},
                  2},
        CheckCase{
            "MissingList",
            std::nullopt,
            std::nullopt,
            true,
            {NoLaunchProfileYet,
             "the merge would stop here with the message \"Datei nicht gefunden.\"",
             "Summary: 0 would be written, 0 unchanged, 0 skipped; the merge would stop early."},
            2},
        CheckCase{
            "MissingGameProfile",
            "Engine Gamma 2\r\n",
            std::nullopt,
            false,
            {"The game profile TacticalOps.ini is missing: no line can take effect, "
             "and no launch profile is made.",
             "line 1: [Engine] Gamma = \"2\": skipped, the game profile has no section [Engine]",
             "Summary: 0 would be written, 0 unchanged, 1 skipped."},
            2},
        CheckCase{"RepeatedKeys",
                  "Engine.GameEngine ServerPackages MyMod\r\nEngine.GameEngine serveractors X\r\n"
                  "Engine.GameEngine EditPackages Core\r\n",
                  std::nullopt,
                  true,
                  {NoLaunchProfileYet,
                   "line 1: [Engine.GameEngine] ServerPackages = \"MyMod\": would be written "
                   "(replaces \"SoldierSkins\"); the game profile has ServerPackages 3" +
                       RepeatedHint,
                   "line 2: [Engine.GameEngine] serveractors = \"X\": would be written (replaces "
                   "\"IpDrv.UdpBeacon\"); the game profile has serveractors 2" +
                       RepeatedHint,
                   "line 3: [Engine.GameEngine] EditPackages = \"Core\": unchanged, already that "
                   "value",
                   "Summary: 2 would be written, 1 unchanged, 0 skipped."},
                  0},
        CheckCase{"EmptyLaunchProfile",
                  "Engine Gamma 2\r\n",
                  "",
                  true,
                  {Damaged("it is empty (0 bytes)"),
                   "line 1: [Engine] Gamma = \"2\": would be written (replaces \"1.0\")",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0},
        CheckCase{"LaunchProfileOfZeroBytes",
                  "Engine Gamma 2\r\n",
                  std::string(300, '\0'),
                  true,
                  {Damaged("it holds only zero bytes"),
                   "line 1: [Engine] Gamma = \"2\": would be written (replaces \"1.0\")",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0},
        CheckCase{"LaunchProfileWithoutSections",
                  "Engine Gamma 2\r\n",
                  "Gamma=2\r\nName=Player\r\n",
                  true,
                  {Damaged("it has no section at all"),
                   "line 1: [Engine] Gamma = \"2\": would be written (replaces \"1.0\")",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0},
        CheckCase{"CopyAnEarlierVersionLeft",
                  "Engine Gamma 2\r\nNet Name x\r\n",
                  GameProfile,
                  true,
                  {WholeNoLastGood,
                   "Halvex.ini.bak is a backup of your own, or a copy of Halvex.ini that an "
                   "earlier version of the launcher kept while it applied the list: this "
                   "launcher never reads, moves or removes it. Should it hold settings you "
                   "miss, take them from it.",
                   "line 1: [Engine] Gamma = \"2\": would be written (replaces \"1.0\")",
                   "line 2: [Net] Name = \"x\": would be written (replaces \"Player\")",
                   "Summary: 2 would be written, 0 unchanged, 0 skipped."},
                  0,
                  "[Engine]\r\nGamma=2\r\n[Net]\r\nName=Player\r\n"},
        CheckCase{"DamagedProfileSetAside",
                  "Engine Gamma 2\r\n",
                  GameProfile,
                  true,
                  {WholeNoLastGood,
                   "Halvex.ini.damaged is a damaged launch profile that a start set aside "
                   "before it made Halvex.ini whole again; nothing needs it, but should "
                   "it hold an edit of your own, take that from it.",
                   "line 1: [Engine] Gamma = \"2\": would be written (replaces \"1.0\")",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0,
                  std::nullopt,
                  std::string(300, '\0')},
        CheckCase{"LaunchProfileSavedInUtf16",
                  "Engine Gamma 2\r\n",
                  AsciiAsUtf16("[Engine]\r\nGamma=2\r\n[Net]\r\nName=Player\r\n"),
                  true,
                  {WholeNoLastGood,
                   "Halvex.ini is saved as UTF-16 (little-endian) with a byte order mark, "
                   "as the game saves its profile once a value holds a letter beyond Latin-1: "
                   "that is normal, and the launcher reads and writes it as such.",
                   "line 1: [Engine] Gamma = \"2\": unchanged, already that value",
                   "Summary: 0 would be written, 1 unchanged, 0 skipped."},
                  0},
        CheckCase{"AHealthyFolderSaysSoFirst",
                  "Engine Gamma 2\r\n",
                  GameProfile,
                  true,
                  {WholeWithLastGood,
                   "line 1: [Engine] Gamma = \"2\": would be written (replaces \"1.0\")",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0,
                  std::nullopt,
                  std::nullopt,
                  std::nullopt,
                  GameProfile},
        CheckCase{"DamagedWithALastGoodCopy",
                  "Engine Gamma 2\r\n",
                  std::string(300, '\0'),
                  true,
                  {Damaged("it holds only zero bytes", FromTheLastGoodCopy),
                   "line 1: [Engine] Gamma = \"2\": would be written (replaces \"3\")",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0,
                  std::nullopt,
                  std::nullopt,
                  std::nullopt,
                  "[Engine]\r\nGamma=3\r\n[Net]\r\nName=Player\r\n"},
        CheckCase{"LaunchProfileCutShortOfTheLastGoodCopy",
                  "Section1 Key1 2\r\n",
                  "[Section0]\r\nKey0=v\r\n[Section1]\r\nKey1=v\r\n[Sect",
                  true,
                  {Damaged("it ends after 45 bytes in the middle of a line and lacks entries "
                           "of the last good copy, as a save cut short leaves it",
                           FromTheLastGoodCopy),
                   "line 1: [Section1] Key1 = \"2\": would be written (replaces \"v\")",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0,
                  std::nullopt,
                  std::nullopt,
                  ManySections,
                  ManySections},
        CheckCase{"LaunchProfileTrimmedByHand",
                  "Section1 Key1 2\r\n",
                  "[Section0]\r\nKey0=v\r\n[Section1]\r\nKey1=v\r\n",
                  true,
                  {WholeWithLastGood,
                   "line 1: [Section1] Key1 = \"2\": would be written (replaces \"v\")",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0,
                  std::nullopt,
                  std::nullopt,
                  ManySections,
                  ManySections},
        // A power cut in the game's save: a zero tail, or one zero page mid-file.
        CheckCase{"LaunchProfileWithAZeroTail",
                  "Engine Gamma 2\r\n",
                  "[Engine]\r\nGamma=3\r\n" + std::string(4096, '\0'),
                  true,
                  {Damaged("it holds zero bytes from byte 19 of 4115 on, as a save cut short by a "
                           "power cut leaves it",
                           FromTheLastGoodCopy),
                   "line 1: [Engine] Gamma = \"2\": would be written (replaces \"3\")",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0,
                  std::nullopt,
                  std::nullopt,
                  std::nullopt,
                  "[Engine]\r\nGamma=3\r\n[Net]\r\nName=Player\r\n"},
        CheckCase{"LaunchProfileWithAZeroPageAndManySections",
                  "Section1 Key1 2\r\n",
                  "[Section0]\r\nKey0=v\r\n" + std::string(4096, '\0') + ManySections,
                  true,
                  {Damaged("it holds zero bytes from byte 20 of " +
                               std::to_string(20 + 4096 + ManySections.size()) +
                               " on, as a save cut short by a power cut leaves it",
                           FromTheLastGoodCopy),
                   "line 1: [Section1] Key1 = \"2\": would be written (replaces \"v\")",
                   "Summary: 1 would be written, 0 unchanged, 0 skipped."},
                  0,
                  std::nullopt,
                  std::nullopt,
                  ManySections,
                  ManySections},
        CheckCase{"DamagedGameProfile",
                  "Engine Gamma 2\r\n",
                  GameProfile,
                  true,
                  {"The game profile TacticalOps.ini is damaged: it holds zero bytes "
                   "from byte 19 of 4115 on, as a save cut short by a power cut leaves it. The "
                   "launcher never copies it into Halvex.ini and applies no line while "
                   "it is so; let the game make it anew, or put back a copy of your own.",
                   "the merge would stop here with the message \"{folder}TacticalOps.ini ist "
                   "beschädigt: ab Byte 19 enthält die Datei Nullbytes.\"",
                   "Summary: 0 would be written, 0 unchanged, 0 skipped; the merge would stop "
                   "early."},
                  2,
                  std::nullopt,
                  std::nullopt,
                  "[Engine]\r\nGamma=3\r\n" + std::string(4096, '\0')}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.Name; });

// A report longer than an old console takes in one write (over 64 KB) arrives whole.
TEST(Checker, ALongReportArrivesWhole) {
  TempFolder game("halvex check");
  game.Write("TacticalOps.ini", GameProfile);
  game.Write("Halvex.ini", GameProfile);
  std::string list;
  // Each line gives Gamma a value that differs from the one before, so none comes out as
  // unchanged: the first replaces "1.0", the second "1", the last "1999".
  for (int i = 1; i <= 2000; ++i)
    list += "Engine Gamma " + std::to_string(i) + "\r\n";
  game.Write("Halvex.settings", list);
  CheckRun run = RunChecker(TestProgramFolder() + "HalvexCheck.exe", game.Path());
  // The heading, the state of the launch profile, 2000 list lines and the summary. It is an ASSERT
  // because the indexes below would otherwise reach past the end. List line n stands at index n +
  // 1.
  ASSERT_EQ(run.Lines.size(), 2003u);
  // Guards the test itself: if the report's wording grew so short that it fitted into 64 KB, the
  // test would no longer show what it is for. The last 1000 list lines, at 70 characters and a
  // line end each, already make 72000.
  size_t characters = 0;
  // The 2 stands for the carriage return and line feed that RunCheckerWith takes off each line.
  for (const std::string& line : run.Lines)
    characters += line.size() + 2;
  EXPECT_GT(characters, 65536u);
  EXPECT_EQ(run.Lines[2001],
            "line 2000: [Engine] Gamma = \"2000\": would be written (replaces \"1999\")");
  EXPECT_EQ(run.Lines[2002], "Summary: 2000 would be written, 0 unchanged, 0 skipped.");
}

// The command line: help and version, and mistakes named before any file is read.
TEST(Checker, CommandLineAnswersWithItsStatusAndFirstLine) {
  TempFolder game("halvex check");
  game.Write("TacticalOps.ini", GameProfile);
  game.Write("Halvex.settings", "Engine Gamma 2\r\n");
  // Without the final backslash, as the cases put the path in quotes: under the usual Windows
  // rules a backslash before the closing quote makes that quote part of the argument, and "other"
  // would run into the folder's name. The expected texts add the backslash again where the checker
  // prints it.
  std::string folder = game.Path().substr(0, game.Path().size() - 1);
  // Arguments is raw command line text, so a case writes its own quotes around a path with spaces.
  struct Case {
    std::string Arguments;
    DWORD ExitCode;
    std::string FirstLine;
  };
  // HALVEX_VERSION_TEXT is joined to its neighbours by the compiler, so it has to be a string
  // literal. The last case is a proper run: it shows that the folder used in the mistakes above it
  // is accepted when it stands alone, with status 0 as its one list line would be written.
  const Case cases[] = {
      {"--help", 0, "Usage: HalvexCheck.exe [--restore] [FOLDER]"},
      {"-h", 0, "Usage: HalvexCheck.exe [--restore] [FOLDER]"},
      {"/?", 0, "Usage: HalvexCheck.exe [--restore] [FOLDER]"},
      {"--version", 0, "HalvexCheck " HALVEX_VERSION_TEXT " (Halvex Launcher)"},
      {"--frobnicate", 2, "Unknown option --frobnicate."},
      {"\"" + folder + "\" other", 2,
       "Give one game folder, not 2: \"" + folder + "\", \"other\"."},
      {"\"" + folder + "\\missing\"", 2, "The folder " + folder + "\\missing\\ does not exist."},
      {"\"" + folder + "\\TacticalOps.ini\"", 2, folder + "\\TacticalOps.ini is not a folder."},
      {"\"" + folder + "\"", 0, "Checking the settings list in " + folder + "\\"},
  };
  for (const Case& test : cases) {
    // RunChecker would put the whole text in quotes as one folder, so the options could not be
    // tested through it.
    CheckRun run = RunCheckerWith(TestProgramFolder() + "HalvexCheck.exe", test.Arguments);
    // Must stop the test, since Lines[0] and Lines.back() need at least one line; the message
    // tells which case it was.
    ASSERT_FALSE(run.Lines.empty()) << test.Arguments;
    EXPECT_EQ(run.Lines[0], test.FirstLine) << test.Arguments;
    EXPECT_EQ(run.ExitCode, test.ExitCode) << test.Arguments;
    // In this table, 2 stands for a mistake on the command line. The output is then exactly the
    // mistake and the hint; the heading of a report or any list line would make it longer than 2.
    if (test.ExitCode == 2) {
      EXPECT_EQ(run.Lines.back(), "Try \"HalvexCheck.exe --help\" for what it takes.");
      EXPECT_EQ(run.Lines.size(), 2u) << "nothing is read: " << test.Arguments;
    }
  }
}

// While a launcher merges (its lock held), the checker waits a few seconds, then says so and
// reads all the same.
TEST(Checker, SaysSoWhenALauncherIsMergingAndReadsAnyway) {
  TempFolder game("halvex check");
  game.Write("TacticalOps.ini", GameProfile);
  game.Write("Halvex.ini", GameProfile);
  game.Write("Halvex.settings", "Engine Gamma 2\r\n");
  // Declared outside the block so that the result outlives the lock: the checks follow once the
  // lock is gone.
  CheckRun run;
  {
    // Held for the whole run of the checker and let go at the end of the block, which the second
    // run below depends on.
    MergeLock merging(game.Path());
    ASSERT_TRUE(merging.Held());
    // The lock is owned by this thread; the checker is another process.
    run = RunChecker(TestProgramFolder() + "HalvexCheck.exe", game.Path());
  }
  ASSERT_GE(run.Lines.size(), 4u);
  // The notice stands between the heading and the state of the profile, so the usual lines move
  // down by one.
  EXPECT_EQ(run.Lines[1], "A launcher is applying the list in this folder right now; after 5 s "
                          "of waiting, this report reads the files as they are, and may see the "
                          "launch profile half-written.");
  EXPECT_EQ(run.Lines[2], WholeNoLastGood);
  EXPECT_EQ(run.Lines[3], "line 1: [Engine] Gamma = \"2\": would be written (replaces \"1.0\")");
  // A wait that ended without the lock does not count as a failure; the status still speaks of the
  // list lines alone.
  EXPECT_EQ(run.ExitCode, 0u);

  // The same folder with the lock free: the state of the profile is back at index 1, where the
  // notice stood in the first run.
  CheckRun free = RunChecker(TestProgramFolder() + "HalvexCheck.exe", game.Path());
  ASSERT_GE(free.Lines.size(), 3u);
  EXPECT_EQ(free.Lines[1], run.Lines[2]) << "no word of a launcher when none is merging";
}

// When the lock cannot be opened at all (here: another kind of object holds its name), the
// checker does not wait and says why it reads without it.
TEST(Checker, SaysSoWhenTheLockCannotBeOpenedAndDoesNotWait) {
  TempFolder game("halvex check");
  game.Write("TacticalOps.ini", GameProfile);
  game.Write("Halvex.settings", "Engine Gamma 2\r\n");
  // Windows keeps events, mutexes and other named objects in one set of names, so an event under
  // the lock's name makes opening it as another kind fail, rather than wait. The handle has to
  // stay open during the run, as the name goes with the last handle.
  KernelHandle squatter(
      CreateEventW(nullptr, TRUE, FALSE, Wide(MergeLock::NameFor(game.Path())).c_str()));
  ASSERT_TRUE(squatter);
  // The difference of two unsigned tick counts stays right even when the counter wraps round to 0
  // in between.
  DWORD start = GetTickCount();
  CheckRun run = RunChecker(TestProgramFolder() + "HalvexCheck.exe", game.Path());
  // The limit lies below the 5 s the checker waits for a lock that is held, so a run that waited
  // in full fails here, while starting the process still has ample time.
  EXPECT_LT(GetTickCount() - start, 4000u) << "nothing to wait for";
  ASSERT_GE(run.Lines.size(), 4u);
  // The line is checked by its start and its end, because the reason between the brackets is not
  // fixed by this test.
  const std::string opening = "The lock that launchers of this folder take could not be opened (";
  const std::string closing = "); this report reads the files without waiting for a launcher "
                              "that may be applying the list.";
  // Searching backwards from position 0 can match at the very start alone, so this is a "begins
  // with" that looks no further.
  EXPECT_EQ(run.Lines[1].rfind(opening, 0), 0u) << run.Lines[1];
  // Strictly greater, so at least one character stands between the two fixed parts; empty brackets
  // would fail.
  EXPECT_GT(run.Lines[1].size(), opening.size() + closing.size()) << "a reason is given";
  EXPECT_EQ(run.Lines[1].substr(run.Lines[1].size() - closing.size()), closing);
  EXPECT_EQ(run.Lines[2], NoLaunchProfileYet);
  EXPECT_EQ(run.Lines[3], "line 1: [Engine] Gamma = \"2\": would be written (replaces \"1.0\")");
  EXPECT_EQ(run.ExitCode, 0u);
}

// Gives the folder in UTF-8 with a final backslash, so that names can be appended directly and its
// size can be used to cut a path that begins with it.
std::string KnownFolder(const KNOWNFOLDERID& id) {
  PWSTR path = nullptr;
  SHGetKnownFolderPath(id, 0, nullptr, &path);
  std::string folder = Utf8(path) + "\\";
  // The system allocates the path and leaves it to the caller to free; it has been copied into
  // folder by then.
  CoTaskMemFree(path);
  return folder;
}

// An old 32-bit game under Program Files reads and writes copies in the player's VirtualStore:
// the checker names them. (Wine redirects nothing; the copies are laid out as Windows makes them.)
TEST(Checker, NamesTheVirtualStoresCopiesOfAGameUnderProgramFiles) {
  std::string programFiles = KnownFolder(FOLDERID_ProgramFilesX86);
  // An optional, so that the folder can be made inside the try block, where a refusal is caught,
  // and still live until the test ends.
  std::optional<TempFolder> made;
  try {
    made.emplace(programFiles, "halvex check");
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "this account may not create a folder in " << programFiles
                 << " (only an administrator may on Windows)";
  }
  const TempFolder& game = *made;
  game.Write("TacticalOps.ini", GameProfile);
  game.Write("Halvex.settings", "Engine Gamma 2\r\n");
  // Mirrors the game's path below VirtualStore: substr(3) drops the drive ("C:\\"), and the second
  // substr keeps what follows Program Files in the game's path. A game in "C:\\Program Files
  // (x86)\\abc\\" thus gets "VirtualStore\\Program Files (x86)\\abc\\" under the local application
  // data.
  std::string mirrored = KnownFolder(FOLDERID_LocalAppData) + "VirtualStore\\" +
                         programFiles.substr(3) + game.Path().substr(programFiles.size());
  // CreateDirectoryW makes one level at a time, so the path is cut at each backslash in turn,
  // starting after the drive. The final backslash counts as a cut too, which makes the innermost
  // folder. For levels that exist the call fails and changes nothing, so its result is not looked
  // at.
  for (size_t cut = mirrored.find('\\', 3); cut != std::string::npos;
       cut = mirrored.find('\\', cut + 1))
    CreateDirectoryW(Wide(mirrored.substr(0, cut)).c_str(), nullptr);
  // The copy need not differ from the original: the notice expected below is about there being
  // one. Only TacticalOps.ini is mirrored, so one notice is expected.
  CopyFileW(Wide(game.File("TacticalOps.ini")).c_str(), Wide(mirrored + "TacticalOps.ini").c_str(),
            FALSE);

  CheckRun run = RunChecker(TestProgramFolder() + "HalvexCheck.exe", game.Path());
  ASSERT_GE(run.Lines.size(), 3u);
  EXPECT_EQ(run.Lines[1], NoLaunchProfileYet);
  EXPECT_EQ(run.Lines[2], "Windows shows the game " + mirrored +
                              "TacticalOps.ini instead of the file of that name in this folder: "
                              "the game reads and writes that copy, the launcher the file in "
                              "the game folder, so the list seems to have no effect. That copy "
                              "holds what the game saved: to bring it along, close the game, "
                              "rename the file in the game folder (to keep it), copy that copy in "
                              "its place, and rename that copy (to keep it too); then move the "
                              "game out of Program Files, or start the launcher and the game as "
                              "administrator.");
  // The mirrored folder lies outside the test's own one, so it is removed by hand, the file first
  // because RemoveDirectoryW takes empty folders only. The levels above it stay, as other
  // programs' copies may live there.
  DeleteFileW(Wide(mirrored + "TacticalOps.ini").c_str());
  RemoveDirectoryW(Wide(mirrored).c_str());
}

// Gives the folder these permissions (a security descriptor in SDDL).
void SetFolderAccess(const TempFolder& folder, const wchar_t* descriptor) {
  // A function that uses ASSERT_TRUE has to return void, since a failure leaves it with a plain
  // return; that return ends this function, not the test that called it.
  PSECURITY_DESCRIPTOR security = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                                   &security, nullptr));
  // Replaces the access list alone; the owner stays, and with it the owner's right to change the
  // list again.
  EXPECT_TRUE(SetFileSecurityW(Wide(folder.Path()).c_str(), DACL_SECURITY_INFORMATION, security));
  // The conversion allocates the descriptor with LocalAlloc, so it is freed here.
  LocalFree(security);
}

// The checker run on the game folder while everyone may read the folder denied, and no one may
// create a file in it.
CheckRun RunCheckerWhereNoFileMayBeMade(const TempFolder& game, const TempFolder& denied) {
  // P shuts out entries inherited from the parent, which could otherwise still grant writing. The
  // one entry allows (A) everyone (WD) to read and execute (GRGX) and passes to files and
  // subfolders (OICI); what no entry allows is refused, so creating a file fails.
  SetFolderAccess(denied, L"D:P(A;OICI;GRGX;;;WD)");
  CheckRun run = RunChecker(TestProgramFolder() + "HalvexCheck.exe", game.Path());
  // Full access comes back before the result is returned, so a check that fails in the calling
  // test cannot leave the folder locked. The call works although the list in force grants no such
  // right, as an owner may still change the permissions.
  SetFolderAccess(denied, L"D:P(A;OICI;GA;;;WD)");
  return run;
}

// A folder the account may not create files in (its permissions say so, as under Program Files
// for a player who is no administrator): named, with what to do, and no promise of a copy.
TEST(Checker, NamesAFolderItMayNotCreateFilesIn) {
  TempFolder game("halvex check");
  game.Write("TacticalOps.ini", GameProfile);
  game.Write("Halvex.settings", "Engine Gamma 2\r\n");
  // The game folder is itself the denied one here; its files were written beforehand, while that
  // was still allowed.
  CheckRun run = RunCheckerWhereNoFileMayBeMade(game, game);
  ASSERT_GE(run.Lines.size(), 2u);
  // The reason in the brackets is left open, so the text is checked in two parts around it.
  const std::string opening = "You may not create files in this folder (";
  EXPECT_EQ(run.Lines[1].rfind(opening, 0), 0u) << run.Lines[1];
  EXPECT_NE(run.Lines[1].find("), so the launcher cannot make or update Halvex.ini there. Move "
                              "the game out of Program Files (or to a folder of your own), or "
                              "start the launcher as administrator."),
            std::string::npos)
      << run.Lines[1];
  // The folder has no Halvex.ini, which in other tests brings the line NoLaunchProfileYet; here it
  // would promise a file that the launcher cannot make. Part of that line is enough to look for.
  for (const std::string& line : run.Lines)
    EXPECT_EQ(line.find("the first start will create it"), std::string::npos) << line;
}

// The same for the folder of the file a linked Halvex.ini points to, where the start builds the
// new profile: the checker looks there too, and says so.
TEST(Checker, NamesTheLinkedFilesFolderWhenItAcceptsNoNewFile) {
  // The real launch profile stands in synced, and the game folder gets a link to it.
  TempFolder synced("halvex synced"), game("halvex check");
  synced.Write("Halvex.ini", GameProfile);
  game.Write("TacticalOps.ini", GameProfile);
  game.Write("Halvex.settings", "Engine Gamma 2\r\n");
  if (!MadeSymbolicLink(game.File("Halvex.ini"), synced.File("Halvex.ini")))
    GTEST_SKIP() << "this system made no symbolic link (Windows: it needs the right to)";
  // Only synced is denied while the game folder stays writable, so the notice can come about only
  // if the checker follows the link.
  CheckRun run = RunCheckerWhereNoFileMayBeMade(game, synced);
  // Taken away before the checks, because an ASSERT that fails would return and leave the link
  // behind.
  RemoveSymbolicLink(game.File("Halvex.ini"));
  const std::string said = "You may not create files in " + synced.Path() + " (";
  // Joined into one text because the place of the notice in the report is not fixed here; the text
  // also serves as the message when a check fails.
  std::string report;
  for (const std::string& line : run.Lines)
    report += line + "\n";
  // The line end in front demands that the notice begins a line of its own, after the heading.
  size_t at = report.find("\n" + said);
  ASSERT_NE(at, std::string::npos) << report;
  EXPECT_NE(report.find("), where the file Halvex.ini links to stands: the launcher builds the "
                        "new profile next to that file, so the next start cannot apply the list.",
                        at),
            std::string::npos)
      << report;
}

FILETIME LastWrite(const std::string& path) {
  // Zeroed, so that a file whose times cannot be read gives a time of zero rather than stray
  // memory.
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

// Names what stands directly in the folder, which must be given with its final backslash because
// the "*" is appended to it. The entries "." and ".." are kept: the list serves to compare the
// same folder before and after a run, where they cancel out.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW entry;
  // The first call already fills entry, which is why the loop below stores a name before it asks
  // for the next one.
  HANDLE find = FindFirstFileW(Wide(folder + "*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE)
    return names;
  do
    names.push_back(Utf8(entry.cFileName));
  while (FindNextFileW(find, &entry));
  FindClose(find);
  return names;
}

// Run from the game folder itself, with no argument, it reads the folder it is in and writes
// nothing.
TEST(Checker, ReadsItsOwnFolderAndWritesNothing) {
  TempFolder game("halvex check");
  game.Write("TacticalOps.ini", GameProfile);
  game.Write("Halvex.ini", "[Engine]\r\nGamma=1.0\r\n");
  // One line for each kind of outcome: Gamma would replace "1.0", Name would be a new key in this
  // Halvex.ini, and section No does not exist in the game profile. The skipped third line is what
  // makes the exit code 1.
  game.Write("Halvex.settings", "Engine Gamma 2\r\nNet Name x\r\nNo Such 1\r\n");
  // Copied before the entries are listed, so the program itself does not show up as a new file.
  CopyCheckerInto(game);
  Sleep(2100); // older than the profile service's freshness window, so a write would show
  const char* files[] = {"TacticalOps.ini", "Halvex.ini", "Halvex.settings"};
  std::vector<std::string> contents;
  std::vector<FILETIME> times;
  for (const char* file : files) {
    contents.push_back(game.Read(file));
    times.push_back(LastWrite(game.File(file)));
  }
  std::vector<std::string> entries = FolderEntries(game.Path());

  // The empty folder makes RunChecker pass no argument, so the checker has to find the folder by
  // itself.
  CheckRun run = RunChecker(game.File("HalvexCheck.exe"), "");

  EXPECT_EQ(run.ExitCode, 1u);
  ASSERT_FALSE(run.Lines.empty());
  EXPECT_EQ(run.Lines[0], "Checking the settings list in " + game.Path());
  for (size_t i = 0; i < std::size(files); ++i) {
    EXPECT_EQ(game.Read(files[i]), contents[i]) << files[i];
    FILETIME after = LastWrite(game.File(files[i]));
    // Compared besides the contents because writing a value back unchanged would leave the same
    // bytes and show in the time alone.
    EXPECT_EQ(CompareFileTime(&times[i], &after), 0) << files[i];
  }
  // Catches a temporary file, backup or copy left next to the three files, which the checks in the
  // loop would miss.
  EXPECT_EQ(FolderEntries(game.Path()), entries) << "no file was created";
}

} // namespace

// The restore command puts the last good copy back in one step and sets the current profile
// aside; a launcher started while the restore waits for the folder's lock keeps every entry of the
// last good copy, whichever of the two goes first.
TEST(Checker, RestorePutsTheLastGoodCopyBackWhileALauncherWaits) {
  GameFolder game(true, "halvex restore");
  // The [Game] entry is in neither the game profile nor the cut profile, so finding it at the end
  // proves that the last good copy was the source.
  const std::string lastGood = ManySections + "[Game]\r\nFavourite=Tiger\r\n";
  // Ends in the middle of a line and lacks entries of the last good copy, so it counts as damaged,
  // as in the table above. The launcher therefore has a reason to rebuild the profile should it go
  // first.
  const std::string cut = "[Section0]\r\nKey0=v\r\n[Section1]\r\nKey1=v\r\n[Sect";
  game.Write("TacticalOps.ini", ManySections);
  game.Write("Halvex.settings", "Section1 Key1 2\r\n");
  game.Write("Halvex.ini", cut);
  game.Write("Halvex.ini.lastgood", lastGood);
  // Written by the thread below and read after its join, so it needs no lock.
  CheckRun restore;
  {
    // An optional, so that the lock can be let go in the middle of the block, and on the thread
    // that took it. It is taken before either program starts, so neither can get ahead.
    std::optional<MergeLock> held(std::in_place, game.Path());
    ASSERT_TRUE(held->Held());
    // RunCheckerWith returns only when the checker has ended, and the checker waits for the lock
    // held here; called on this thread, it would keep the lock from being released.
    std::thread checker([&] {
      restore = RunCheckerWith(TestProgramFolder() + "HalvexCheck.exe",
                               "--restore \"" + game.Path() + "\"");
    });
    LauncherRun launcher(game, 300);
    // Gives both programs time to start and reach the lock, so that they really wait for it at the
    // same moment.
    Sleep(500);
    held.reset(); // the lock goes; both waiters run, in either order
    checker.join();
    EXPECT_TRUE(launcher.WaitForExit(20000));
  }
  EXPECT_EQ(restore.ExitCode, 0u);
  // Exactly two lines: a restore prints no report on the list.
  ASSERT_EQ(restore.Lines.size(), 2u);
  EXPECT_EQ(restore.Lines[0], "Putting the last good copy back in " + game.Path());
  EXPECT_EQ(restore.Lines[1], "Halvex.ini.lastgood is back as Halvex.ini; the file it replaced is "
                              "kept as Halvex.ini.before-restore.");
  // Each entry must have the value of the last good copy, with one exception: the list sets Key1
  // in Section1 to 2, so that key may hold "v" or "2", depending on which program went last. The
  // names come joined by "|" and in lower case, hence "section1|key1".
  for (const auto& [entry, value] : ProfileEntries(lastGood)) {
    std::string section = entry.substr(0, entry.find('|')), key = entry.substr(entry.find('|') + 1);
    std::string now = ProfileValue(game.File("Halvex.ini"), section, key);
    EXPECT_TRUE(now == value || (entry == "section1|key1" && now == "2")) << entry << ": " << now;
  }
  // Holds in either order: the file set aside is the cut profile if the restore went first, or the
  // one the launcher rebuilt, and both have this entry.
  EXPECT_EQ(ProfileValue(game.File("Halvex.ini.before-restore"), "Section0", "Key0"), "v");
  EXPECT_FALSE(game.Exists("Halvex.ini.halvex-tmp"));
}
