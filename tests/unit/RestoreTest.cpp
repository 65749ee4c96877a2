// A restore by hand never costs a save: it sets the launch profile aside flushed and under a name
// no earlier restore took, never touches a file an earlier version left,
// keeps a read-only mark as it was whether it succeeds or fails, and says what it did, or that it
// did nothing and why, as its outcome says.
#include <gtest/gtest.h>

#include <windows.h>

#include "FileSystem.h"
#include "Handles.h"
#include "MergeLock.h"
#include "RecordingFileSystem.h"
#include "RestoreLastGood.h"
#include "TestFiles.h"
#include "WideText.h"

namespace {

const std::string RestoredGood = "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\n"
                                 "[Game]\r\nFavourite=Tiger\r\n";
const std::string RestoredOver = "[Engine]\r\nGamma=2.0\r\n";

struct RestoreFolder : TempFolder {
  RestoreFolder() : TempFolder("halvex restore") {
    Write("Halvex.ini.lastgood", RestoredGood);
    Write("Halvex.ini", RestoredOver);
  }
  RestoreOutcome Restore() const { return RestoreLastGoodCopy(OverlayFiles::In(Path()), 1000); }
};

// Fails the copy that would put the last good copy in place (a nearly full disk).
class FullDisk : public FileSystem {
public:
  BOOL Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) override {
    if (Utf8(to).ends_with("\\Halvex.ini.halvex-tmp"))
      return SetLastError(ERROR_DISK_FULL), FALSE;
    return FileSystem::Copy(from, to, failIfExists);
  }
  void Pause(DWORD) override {}
};

TEST(Restore, PutsTheLastGoodCopyBackAndKeepsEveryEarlierFile) {
  RestoreFolder folder;
  RecordingFileSystem record;
  RestoreOutcome first;
  {
    UsingFileSystem using_(record);
    first = folder.Restore();
  }
  EXPECT_TRUE(first.Restored) << first.Message;
  EXPECT_EQ(first.Message, "Halvex.ini.lastgood is back as Halvex.ini; the file it replaced is "
                           "kept as Halvex.ini.before-restore.");
  EXPECT_EQ(folder.Read("Halvex.ini"), RestoredGood);
  EXPECT_EQ(folder.Read("Halvex.ini.before-restore"), RestoredOver);
  EXPECT_GE(record.IndexOf("flush Halvex.ini.before-restore.halvex-tmp"), 0)
      << "the set-aside copy reaches the disk before it is under its name";

  folder.Write("Halvex.ini", "[Engine]\r\nGamma=3.0\r\n"); // the game saved since
  RestoreOutcome second = folder.Restore();
  EXPECT_TRUE(second.Restored) << second.Message;
  EXPECT_TRUE(Contains(second.Message, "kept as Halvex.ini.before-restore.2."));
  EXPECT_EQ(folder.Read("Halvex.ini.before-restore"), RestoredOver);
  EXPECT_EQ(folder.Read("Halvex.ini.before-restore.2"), "[Engine]\r\nGamma=3.0\r\n");

  DeleteFileW(Wide(folder.File("Halvex.ini")).c_str());
  RestoreOutcome third = folder.Restore();
  EXPECT_TRUE(third.Restored) << third.Message;
  EXPECT_EQ(third.Message, "Halvex.ini.lastgood is back as Halvex.ini.");
  EXPECT_FALSE(folder.Exists("Halvex.ini.before-restore.3"));
}

// What an earlier version left (or the player's own Halvex.ini.bak) is never read, moved or
// removed.
TEST(Restore, NeverTouchesWhatAnEarlierVersionLeft) {
  RestoreFolder folder;
  const std::string copy = RestoredGood + "[New]\r\nA=1\r\n";
  folder.Write("Halvex.ini.bak", copy);
  folder.Write("Halvex.ini.bak.done", "finished\r\n");
  RestoreOutcome outcome = folder.Restore();
  EXPECT_TRUE(outcome.Restored) << outcome.Message;
  EXPECT_EQ(folder.Read("Halvex.ini"), RestoredGood);
  EXPECT_EQ(folder.Read("Halvex.ini.bak"), copy);
  EXPECT_EQ(folder.Read("Halvex.ini.bak.done"), "finished\r\n");
}

TEST(Restore, AReadOnlyLaunchProfileStaysReadOnly) {
  for (bool diskFull : {false, true}) {
    SCOPED_TRACE(diskFull ? "the copy fails" : "the copy is made");
    RestoreFolder folder;
    folder.SetReadOnly("Halvex.ini");
    FullDisk full;
    FileSystem plain;
    RestoreOutcome outcome;
    {
      UsingFileSystem using_(diskFull ? static_cast<FileSystem&>(full) : plain);
      outcome = folder.Restore();
    }
    EXPECT_EQ(outcome.Restored, !diskFull) << outcome.Message;
    EXPECT_EQ(folder.Read("Halvex.ini"), diskFull ? RestoredOver : RestoredGood);
    EXPECT_TRUE(folder.IsReadOnly("Halvex.ini"));
    EXPECT_FALSE(folder.Exists("Halvex.ini.halvex-tmp"));
    if (diskFull) {
      std::string folderName = folder.Path().substr(0, folder.Path().size() - 1);
      EXPECT_TRUE(Contains(outcome.Message, "Cannot create a new file in " + folderName + ": "))
          << outcome.Message;
      EXPECT_TRUE(Contains(outcome.Message, "Halvex.ini is as it was.")) << outcome.Message;
    }
  }
}

// The lock's name taken by an object of another kind: the lock cannot be had at all, and that is
// what the restore says, not that a launcher is at work.
TEST(Restore, ALockThatCannotBeOpenedIsSaidAsSuch) {
  RestoreFolder folder;
  KernelHandle squatter(
      CreateEventW(nullptr, TRUE, FALSE, Wide(MergeLock::NameFor(folder.Path())).c_str()));
  ASSERT_TRUE(squatter);
  RestoreOutcome outcome = folder.Restore();
  EXPECT_FALSE(outcome.Restored);
  EXPECT_TRUE(Contains(outcome.Message, "merge lock cannot be had")) << outcome.Message;
  EXPECT_EQ(folder.Read("Halvex.ini"), RestoredOver);
}

} // namespace
