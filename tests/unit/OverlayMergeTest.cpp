/*
 * Runs whole merges in temporary game folders and reads back the launch profile they leave. The
 * MergeCase table covers what lines of the settings list do to single values; the tests after it
 * cover the first copy, errors that stop a merge part of the way, and how often the game profile
 * is read. The list is applied after the copy is made, so a test of a failing merge can still find
 * the copy and the values written before the failure. TacticalOps.ini is only a source: the
 * table's test compares it with its first content after every merge.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <vector>

#include "Exceptions.h"
#include "FileSystem.h"
#include "OverlayMerge.h"
#include "TestFiles.h"
#include "WideText.h"

namespace {

// A game profile with a comment, blanks around "=" and a section without entries, so that a
// byte copy can be told from a rewrite.
const std::string MergeGameProfile = "; Tactical Ops\r\n"
                                     "[Engine.Display]\r\n"
                                     "Gamma=1.0\r\n"
                                     "Brightness = 0.5\r\n"
                                     "[Net]\r\n"
                                     "Name=Player\r\n"
                                     "MaxRate=10000\r\n"
                                     "[Empty]\r\n";

struct ExpectedValue {
  const char* Section;
  const char* Key;
  const char* Value; // "<absent>" when the launch profile must not have the key
};

// A folder before the merge and the values expected after it. Without an OldLaunchProfile the
// merge starts from a copy of MergeGameProfile; with one, that file is kept and only listed values
// go into it.
struct MergeCase {
  const char* Name;
  std::optional<std::string> OldLaunchProfile;
  std::string Settings;
  std::vector<ExpectedValue> Values;
};

class OverlayMergeTest : public testing::TestWithParam<MergeCase> {};

TEST_P(OverlayMergeTest, WritesTheListedValuesTheGameProfileHas) {
  const MergeCase& merge = GetParam();
  TempFolder folder;
  folder.Write("TacticalOps.ini", MergeGameProfile);
  // No value means no file at all, which is not the same state as an empty file.
  if (merge.OldLaunchProfile)
    folder.Write("Halvex.ini", *merge.OldLaunchProfile);
  folder.Write("Halvex.settings", merge.Settings);

  RunOverlayMerge(OverlayFiles::In(folder.Path()));

  // The file is read key by key rather than compared whole, so a case need list only the keys it
  // is about; the full text is printed when one differs.
  for (const ExpectedValue& value : merge.Values)
    EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), value.Section, value.Key), value.Value)
        << "[" << value.Section << "] " << value.Key << "\n"
        << folder.Read("Halvex.ini");
  EXPECT_EQ(folder.Read("TacticalOps.ini"), MergeGameProfile)
      << "the game profile is never changed";
}

// The game profile decides whether a line applies, and the launch profile receives the value.
// Password stands only in the old launch profile, so "secret" is skipped and "x" stays; Gamma
// stands in the game profile, so it is added to an old launch profile that lacks it. NULL, quoted
// or not, writes an empty value, but only in capitals: "Null" is written as it stands.
INSTANTIATE_TEST_SUITE_P(
    Lists, OverlayMergeTest,
    testing::Values(
        MergeCase{"FirstRunSeedsThenApplies",
                  std::nullopt,
                  "Engine.Display Gamma 1.8\r\nNet Name \"Big Wolf\"\r\n",
                  {{"Engine.Display", "Gamma", "1.8"},
                   {"Net", "Name", "Big Wolf"},
                   {"Net", "MaxRate", "10000"}}},
        MergeCase{"ExistingLaunchProfileIsKept",
                  "[Net]\r\nMaxRate=20000\r\nName=Old\r\n",
                  "Net Name New\r\n",
                  {{"Net", "Name", "New"},
                   {"Net", "MaxRate", "20000"},
                   {"Engine.Display", "Gamma", "<absent>"}}},
        MergeCase{"KeyTheGameLacksIsSkippedEvenWhenTheLaunchProfileHasIt",
                  "[Net]\r\nName=Old\r\nPassword=x\r\n",
                  "Net Password secret\r\nAudio Volume 3\r\n",
                  {{"Net", "Password", "x"}, {"Audio", "Volume", "<absent>"}}},
        MergeCase{"KeyAnOldLaunchProfileLacksIsAdded",
                  "[Net]\r\nName=Old\r\n",
                  "Engine.Display Gamma 2\r\n",
                  {{"Engine.Display", "Gamma", "2"}, {"Net", "Name", "Old"}}},
        MergeCase{
            "NullWritesAnEmptyValue",
            std::nullopt,
            "Net Name NULL\r\nNet MaxRate \"NULL\"\r\nEngine.Display Gamma Null\r\n",
            {{"Net", "Name", ""}, {"Net", "MaxRate", ""}, {"Engine.Display", "Gamma", "Null"}}},
        MergeCase{"SectionAndKeyIgnoreCase",
                  std::nullopt,
                  "engine.display GAMMA 3\r\nNET name x\r\n",
                  {{"Engine.Display", "Gamma", "3"}, {"Net", "Name", "x"}}},
        MergeCase{"LastLineWins",
                  std::nullopt,
                  "Net Name first\nNet Name second\nnet NAME third\n",
                  {{"Net", "Name", "third"}}},
        MergeCase{"BlanksAroundTheEqualsSign",
                  std::nullopt,
                  "Engine.Display Brightness 0.9\n",
                  {{"Engine.Display", "Brightness", "0.9"}}},
        MergeCase{"ValuesThatLookLikeProfileSyntax",
                  std::nullopt,
                  "Net Name \"a=b [c] ;d\"\n",
                  {{"Net", "Name", "a=b [c] ;d"}, {"c", "d", "<absent>"}}}),
    [](const testing::TestParamInfo<MergeCase>& info) { return info.param.Name; });

// The empty list writes nothing after the copy, so the whole file can be compared with the game
// profile.
TEST(OverlayMerge, FirstRunMakesAByteCopyOfTheGameProfile) {
  TempFolder folder;
  folder.Write("TacticalOps.ini", MergeGameProfile);
  folder.Write("Halvex.settings", "");
  RunOverlayMerge(OverlayFiles::In(folder.Path()));
  EXPECT_EQ(folder.Read("Halvex.ini"), MergeGameProfile);
}

// A padding line has 31 bytes with its line end (23 letters, 4 digits, "=0", CR LF), so Wanted
// begins 31000 bytes after the section's header, well past 16384. Counting from 1000 keeps the
// numbers at four digits and the lines equally long.
TEST(OverlayMerge, FindsAKeyPastTheFirst16384BytesOfASection) {
  TempFolder folder;
  std::string game = "[Big]\r\n";
  for (int i = 0; i < 1000; ++i)
    game += "PaddingKeyWithALongName" + std::to_string(1000 + i) + "=0\r\n";
  game += "Wanted=old\r\n";
  folder.Write("TacticalOps.ini", game);
  folder.Write("Halvex.settings", "Big Wanted new\r\n");
  RunOverlayMerge(OverlayFiles::In(folder.Path()));
  EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Big", "Wanted"), "new");
}

TEST(OverlayMerge, MissingGameProfileAppliesNothingAndCreatesNoLaunchProfile) {
  TempFolder folder;
  folder.Write("Halvex.settings", "Net Name x\r\n");
  RunOverlayMerge(OverlayFiles::In(folder.Path()));
  EXPECT_FALSE(folder.Exists("Halvex.ini"));
}

// Errors stop the merge where they occur and keep what was written before.
TEST(OverlayMerge, MissingSettingsListRaisesAfterTheSeedCopy) {
  // No settings list is written here. The merge meets its absence only after the copy, so the
  // launch profile is there, equal to the game profile.
  TempFolder folder;
  folder.Write("TacticalOps.ini", MergeGameProfile);
  try {
    RunOverlayMerge(OverlayFiles::In(folder.Path()));
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    // Code 2 is the system's "file not found".
    EXPECT_EQ(error.ErrorCode, 2);
  }
  EXPECT_EQ(folder.Read("Halvex.ini"), MergeGameProfile);
}

// The line before the blank one is applied and the line after it is not: Name becomes "before",
// while MaxRate keeps the 10000 that came with the copy.
TEST(OverlayMerge, BlankLineStopsTheMergeThere) {
  TempFolder folder;
  folder.Write("TacticalOps.ini", MergeGameProfile);
  folder.Write("Halvex.settings", "Net Name before\r\n\r\nNet MaxRate 1\r\n");
  EXPECT_THROW(RunOverlayMerge(OverlayFiles::In(folder.Path())), EStringListError);
  EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Net", "Name"), "before");
  EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Net", "MaxRate"), "10000");
  // The list was closed: it can be opened for writing again.
  HANDLE handle = CreateFileA(folder.File("Halvex.settings").c_str(), GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  // Opened for writing with no sharing, the list would be refused while a reading handle from the
  // stopped merge was still open.
  EXPECT_NE(handle, INVALID_HANDLE_VALUE);
  CloseHandle(handle);
}

// The copy takes over the read-only attribute along with the bytes, so making it succeeds and the
// first write into it fails. The launch profile therefore stays a whole, unchanged copy, and the
// error names it rather than the game profile.
TEST(OverlayMerge, ReadOnlyGameProfileGivesAReadOnlyLaunchProfileAndAWriteError) {
  TempFolder folder;
  folder.Write("TacticalOps.ini", MergeGameProfile);
  folder.SetReadOnly("TacticalOps.ini");
  folder.Write("Halvex.settings", "Net Name x\r\n");
  try {
    RunOverlayMerge(OverlayFiles::In(folder.Path()));
    FAIL() << "no error";
  } catch (const EIniFileException& error) {
    EXPECT_EQ(error.Message, IniWriteErrorText(folder.File("Halvex.ini")));
  }
  EXPECT_TRUE(folder.IsReadOnly("Halvex.ini"));
  EXPECT_EQ(folder.Read("Halvex.ini"), MergeGameProfile);
}

} // namespace

// Reads of one file's bytes through the file system seam.
class CountingReads : public FileSystem {
public:
  // The name is compared with the end of each opened path. Passing it with its leading backslash
  // keeps a file whose longer name merely ends the same way from being counted.
  explicit CountingReads(const std::string& name) : Name(Wide(name)) {}
  int Reads = 0;
  // Follows the handle of the latest open of the named file. Closing is not seen here, and Windows
  // may give a closed handle's value to the next file, so every open of another file has to be
  // looked at too.
  HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition) override {
    HANDLE file = FileSystem::Open(path, access, share, disposition);
    std::wstring full = path;
    bool named = full.size() >= Name.size() &&
                 full.compare(full.size() - Name.size(), Name.size(), Name) == 0;
    if (named)
      Counted = file;
    else if (file == Counted) // the handle's value, closed, now stands for another file
      Counted = INVALID_HANDLE_VALUE;
    return file;
  }
  BOOL Read(HANDLE file, void* buffer, DWORD size, DWORD* read) override {
    // Counts calls, not bytes: the comparison adds 1 for the followed handle and 0 for others. The
    // read that finds the end of the file counts as well.
    Reads += file == Counted;
    return FileSystem::Read(file, buffer, size, read);
  }

private:
  std::wstring Name;
  HANDLE Counted = INVALID_HANDLE_VALUE;
};

// The game profile's bytes are read once a start, however many lines name a section it lacks
// (each such line still makes sure that the file opens, so that none is skipped unread).
TEST(OverlayMerge, ReadsTheGameProfileOnceHoweverManyLinesItLacks) {
  TempFolder folder("halvex merge");
  folder.Write("TacticalOps.ini", MergeGameProfile);
  std::string list;
  // Fifty lines with different keys in a section the game profile lacks: reading the file anew for
  // each would take at least 50 reads, far above the limit below.
  for (int i = 0; i < 50; ++i)
    list += "NoSuchSection Key" + std::to_string(i) + " 1\r\n";
  folder.Write("Halvex.settings", list);
  CountingReads counting("\\TacticalOps.ini");
  {
    // The counter stands in for the real file system only within this block, and it must outlive
    // the block because its count is read afterwards.
    UsingFileSystem using_(counting);
    RunOverlayMerge(OverlayFiles::In(folder.Path()));
  }
  EXPECT_LE(counting.Reads, 2); // its bytes, and the end of the file
}
