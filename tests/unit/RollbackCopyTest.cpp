// The launch profile across starts that were cut short: what such a start leaves behind is put
// right by the next one, and an orderly start, errors included, leaves nothing behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>

#include "Exceptions.h"
#include "FileSystem.h"
#include "Handles.h"
#include "OverlayMerge.h"
#include "TestFiles.h"

namespace {

const std::string RollbackGameProfile =
    "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\nMaxRate=10000\r\n";
// The launch profile as the game left it: an entry of its own besides the game profile's.
const std::string LaunchProfile = RollbackGameProfile + "[Game]\r\nWrittenByTheGame=yes\r\n";

void ExpectNothingLeftBehind(const TempFolder& folder) {
  for (const char* name : {"Halvex.ini.bak", "Halvex.ini.tmp", "Halvex.ini.bak.tmp"})
    EXPECT_FALSE(folder.Exists(name)) << name;
}

struct LeftoverCase {
  const char* Name;
  std::optional<std::string> Launch;   // Halvex.ini as the cut-short start left it
  std::optional<std::string> Copy;     // Halvex.ini.bak
  std::optional<std::string> SeedTemp; // Halvex.ini.tmp
  std::optional<std::string> CopyTemp; // Halvex.ini.bak.tmp
  std::string Expected;                // Halvex.ini before this start's list is applied
};

class RollbackCopyTest : public testing::TestWithParam<LeftoverCase> {};

TEST_P(RollbackCopyTest, TheNextStartPutsThingsRightThenMerges) {
  const LeftoverCase& left = GetParam();
  TempFolder folder;
  folder.Write("TacticalOps.ini", RollbackGameProfile);
  folder.Write("Halvex.settings", "Net Name Wolf\r\n");
  auto place = [&](const char* name, const std::optional<std::string>& content) {
    if (content)
      folder.Write(name, *content);
  };
  place("Halvex.ini", left.Launch);
  place("Halvex.ini.bak", left.Copy);
  place("Halvex.ini.tmp", left.SeedTemp);
  place("Halvex.ini.bak.tmp", left.CopyTemp);
  if (left.Copy) // kept before the cut-short start wrote the launch profile
    WrittenHoursEarlier(folder.File("Halvex.ini.bak"), 1);
  if (left.SeedTemp)
    folder.SetReadOnly("Halvex.ini.tmp"); // a seed temp copies a read-only game profile's flag

  RunOverlayMerge(OverlayFiles::In(folder.Path()));

  std::string merged = folder.Read("Halvex.ini");
  EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Net", "Name"), "Wolf");
  folder.Write("expected.ini", left.Expected);
  WritePrivateProfileStringA("Net", "Name", "Wolf", folder.File("expected.ini").c_str());
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, folder.File("expected.ini").c_str());
  EXPECT_EQ(merged, folder.Read("expected.ini"));
  ExpectNothingLeftBehind(folder);
  EXPECT_EQ(folder.Read("TacticalOps.ini"), RollbackGameProfile);
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, RollbackCopyTest,
    testing::Values(
        LeftoverCase{"CopyIsPutBackOverAnEmptiedProfile", "", LaunchProfile, {}, {}, LaunchProfile},
        LeftoverCase{"CopyIsPutBackOverACutOffProfile",
                     "[Engine]\r\nGam",
                     LaunchProfile,
                     {},
                     {},
                     LaunchProfile},
        LeftoverCase{"CopyIsPutBackOverAProfileCutAtALineEnd",
                     RollbackGameProfile.substr(0, RollbackGameProfile.find("[Net]")),
                     LaunchProfile,
                     {},
                     {},
                     LaunchProfile},
        LeftoverCase{"CopyGoesBesideAWholeProfileThatHoldsAllItHeld",
                     LaunchProfile + "[Later]\r\nSaved=yes\r\n",
                     LaunchProfile,
                     {},
                     {},
                     LaunchProfile + "[Later]\r\nSaved=yes\r\n"},
        LeftoverCase{"CopyIsPutBackOverZeroBytes",
                     std::string(40, '\0'),
                     LaunchProfile,
                     {},
                     {},
                     LaunchProfile},
        LeftoverCase{"CopyIsPutBackWhenTheProfileIsGone", {}, LaunchProfile, {}, {}, LaunchProfile},
        LeftoverCase{
            "HalfMadeSeedIsReplacedByAWholeOne", {}, {}, "[Engine]\r\nGa", {}, RollbackGameProfile},
        LeftoverCase{
            "HalfMadeSeedBesideAWholeProfileGoes", LaunchProfile, {}, "[Eng", {}, LaunchProfile},
        LeftoverCase{
            "HalfMadeCopyIsNeverPutBack", LaunchProfile, {}, {}, "[Engine]\r\n", LaunchProfile}),
    [](const testing::TestParamInfo<LeftoverCase>& info) { return info.param.Name; });

// The temporary files that a game's end's copy or a restore's set-aside copy leaves when cut short
// go with the next start too.
TEST(RollbackCopy, TheTemporaryFilesOfEveryCopyCutShortGo) {
  TempFolder folder;
  folder.Write("TacticalOps.ini", RollbackGameProfile);
  folder.Write("Halvex.ini", LaunchProfile);
  folder.Write("Halvex.settings", "Net Name Wolf\r\n");
  for (const char* left : {"Halvex.ini.lastgood.tmp", "Halvex.ini.before-restore.tmp"})
    folder.Write(left, "[Engine]\r\nGa");
  RunOverlayMerge(OverlayFiles::In(folder.Path()));
  for (const char* left : {"Halvex.ini.lastgood.tmp", "Halvex.ini.before-restore.tmp"})
    EXPECT_FALSE(folder.Exists(left)) << left;
}

TEST(RollbackCopy, ErrorsEndTheStartInOrderAndLeaveNothingBehind) {
  TempFolder folder;
  folder.Write("TacticalOps.ini", RollbackGameProfile);
  folder.Write("Halvex.ini", LaunchProfile);
  folder.Write("Halvex.settings", "Net Name before\r\n\r\nNet MaxRate 1\r\n");
  EXPECT_THROW(RunOverlayMerge(OverlayFiles::In(folder.Path())), EStringListError);
  EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Net", "Name"), "before");
  EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Game", "WrittenByTheGame"), "yes");
  ExpectNothingLeftBehind(folder);
}

TEST(RollbackCopy, ReadOnlyLaunchProfileStillGivesTheWriteErrorAndLeavesNoCopy) {
  TempFolder folder;
  folder.Write("TacticalOps.ini", RollbackGameProfile);
  folder.Write("Halvex.ini", LaunchProfile);
  folder.SetReadOnly("Halvex.ini");
  folder.Write("Halvex.settings", "Net Name x\r\n");
  try {
    RunOverlayMerge(OverlayFiles::In(folder.Path()));
    FAIL() << "no error";
  } catch (const EIniFileException& error) {
    EXPECT_EQ(error.Message, IniWriteErrorText(folder.File("Halvex.ini")));
  }
  EXPECT_EQ(folder.Read("Halvex.ini"), LaunchProfile);
  EXPECT_TRUE(folder.IsReadOnly("Halvex.ini"));
  ExpectNothingLeftBehind(folder);
}

// A read-only game profile seeds a read-only launch profile through the temporary file: the
// flag still carries over, and the temporary file goes.
TEST(RollbackCopy, SeedOfAReadOnlyGameProfileIsReadOnlyAndWhole) {
  TempFolder folder;
  folder.Write("TacticalOps.ini", RollbackGameProfile);
  folder.SetReadOnly("TacticalOps.ini");
  folder.Write("Halvex.settings", "");
  RunOverlayMerge(OverlayFiles::In(folder.Path()));
  EXPECT_EQ(folder.Read("Halvex.ini"), RollbackGameProfile);
  EXPECT_TRUE(folder.IsReadOnly("Halvex.ini"));
  ExpectNothingLeftBehind(folder);
}

// A copy that cannot be put back (another program holds the profile open) stays for a later
// start rather than being lost or overwritten, and the start says so and writes nothing.
TEST(RollbackCopy, ACopyThatCannotBePutBackIsKept) {
  TempFolder folder;
  folder.Write("TacticalOps.ini", RollbackGameProfile);
  folder.Write("Halvex.ini", RollbackGameProfile);
  folder.Write("Halvex.ini.bak", LaunchProfile);
  folder.Write("Halvex.settings", "");
  {
    KernelHandle holder(CreateFileA(folder.File("Halvex.ini").c_str(), GENERIC_READ,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    EXPECT_THROW(RunOverlayMerge(OverlayFiles::In(folder.Path())), EFCreateError);
  }
  EXPECT_EQ(folder.Read("Halvex.ini"), RollbackGameProfile);
  EXPECT_EQ(folder.Read("Halvex.ini.bak"), LaunchProfile);
  folder.Write("Halvex.settings", "Net Name Wolf\r\n");
  RunOverlayMerge(OverlayFiles::In(folder.Path()));
  EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Game", "WrittenByTheGame"), "yes");
  EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Net", "Name"), "Wolf");
  ExpectNothingLeftBehind(folder);
}

} // namespace

namespace {

// A file system on which the end of a start cannot retire its rollback copy: the rename is
// refused, or reports success while the copy stays (as a sync tool that puts it back does).
// With NoNotes, the note that the start finished cannot be written either; with NoRemoval, the
// copy cannot be deleted.
class RetireFails : public FileSystem {
public:
  bool Silently = false;
  bool NoNotes = false;
  bool NoRemoval = false;

  BOOL Delete(const wchar_t* path) override {
    if (NoRemoval && EndsWith(path, L"Halvex.ini.bak")) {
      SetLastError(ERROR_SHARING_VIOLATION);
      return FALSE;
    }
    return FileSystem::Delete(path);
  }

  BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags) override {
    if (!EndsWith(from, L"Halvex.ini.bak"))
      return FileSystem::Move(from, to, flags);
    if (Silently)
      return TRUE;
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition) override {
    if (NoNotes && EndsWith(path, L".done")) {
      SetLastError(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    return FileSystem::Open(path, access, share, disposition);
  }
  void Pause(DWORD) override {}

private:
  static bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  }
};

// A folder where the game has played before: a launch profile with an entry of the game's own.
struct PlayedFolder : TempFolder {
  PlayedFolder() {
    Write("TacticalOps.ini", RollbackGameProfile);
    Write("Halvex.ini", LaunchProfile);
    Write("Halvex.settings", "Net Name Wolf\r\n");
  }
};

// The game runs and saves an entry of its own, in place, as the engine does.
void GameSaves(const PlayedFolder& folder) {
  WritePrivateProfileStringA("Game", "SavedInTheGame", "yes", folder.File("Halvex.ini").c_str());
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, folder.File("Halvex.ini").c_str());
}

// The copy a finished start could not retire is never put back: the game ran and saved after
// that start, and the next start keeps the save.
TEST(RollbackCopy, ACopyAFinishedStartCouldNotRetireNeverRollsBackTheGamesSave) {
  for (bool silently : {false, true}) {
    SCOPED_TRACE(silently ? "the rename did nothing" : "the rename was refused");
    PlayedFolder folder;
    RetireFails retireFails;
    retireFails.Silently = silently;
    {
      UsingFileSystem using_(retireFails);
      RunOverlayMerge(OverlayFiles::In(folder.Path()));
    }
    ASSERT_TRUE(folder.Exists("Halvex.ini.bak"));
    GameSaves(folder);

    RunOverlayMerge(OverlayFiles::In(folder.Path()));
    EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Game", "SavedInTheGame"), "yes");
    EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Net", "Name"), "Wolf");
    EXPECT_EQ(ProfileValue(folder.File("Halvex.ini.lastgood"), "Game", "SavedInTheGame"), "yes");
    ExpectNothingLeftBehind(folder);
    EXPECT_FALSE(folder.Exists("Halvex.ini.bak.done"));
  }
}

// When neither the rename nor the note can be made, the flushed launch profile needs no copy: it
// is removed, so that no later start puts it back over the game's next save.
TEST(RollbackCopy, ACopyThatCanBeNeitherRetiredNorMarkedIsRemoved) {
  PlayedFolder folder;
  RetireFails retireFails;
  retireFails.NoNotes = true;
  {
    UsingFileSystem using_(retireFails);
    RunOverlayMerge(OverlayFiles::In(folder.Path()));
  }
  EXPECT_FALSE(folder.Exists("Halvex.ini.bak"));
  GameSaves(folder);
  RunOverlayMerge(OverlayFiles::In(folder.Path()));
  EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Game", "SavedInTheGame"), "yes");
}

// When the copy can be neither retired, nor marked, nor removed, the start says so before the
// game starts, naming the copy that stays to be put back.
TEST(RollbackCopy, ACopyThatCanBeNeitherRetiredNorMarkedNorRemovedIsReported) {
  PlayedFolder folder;
  RetireFails retireFails;
  retireFails.NoNotes = true;
  retireFails.NoRemoval = true;
  UsingFileSystem using_(retireFails);
  try {
    RunOverlayMerge(OverlayFiles::In(folder.Path()));
    FAIL() << "no error";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(
        error.Message.rfind(folder.File("Halvex.ini.bak") + " kann nicht entfernt werden: ", 0), 0u)
        << error.Message;
  }
  EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Net", "Name"), "Wolf");
}

} // namespace
