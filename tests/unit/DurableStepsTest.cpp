// The order in which a start's steps reach the disk, read from the file system seam: a power cut
// between any two of them leaves the launch profile, or a copy that a later start uses, whole.
#include <gtest/gtest.h>

#include "OverlayMerge.h"
#include "RecordingFileSystem.h"
#include "TestFiles.h"

namespace {

const std::string StepsGameProfile = "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\n";

std::string StepLines(const std::vector<std::string>& steps) {
  std::string text;
  for (const std::string& step : steps)
    text += "  " + step + "\n";
  return text;
}

// Where the first step (counting from `from`) that begins with the prefix stands; -1 when none.
int Find(const RecordingFileSystem& record, const std::string& prefix, int from = 0) {
  for (size_t i = size_t(from); i < record.Steps.size(); ++i)
    if (record.Steps[i].rfind(prefix, 0) == 0)
      return int(i);
  return -1;
}

// Where the last step before `before` that begins with the prefix (or, exact, is the step)
// stands; -1 when none.
int FindLast(const RecordingFileSystem& record, const std::string& prefix, int before,
             bool exact = false) {
  for (int i = before - 1; i >= 0; --i) {
    const std::string& step = record.Steps[size_t(i)];
    if (exact ? step == prefix : step.rfind(prefix, 0) == 0)
      return i;
  }
  return -1;
}

// Every temporary file is copied, then flushed, then renamed into place; no step failed.
void ExpectEachCopyFlushedBeforeItsRename(const RecordingFileSystem& record) {
  for (size_t i = 0; i < record.Steps.size(); ++i) {
    const std::string& step = record.Steps[i];
    EXPECT_EQ(step.find(" failed"), std::string::npos) << StepLines(record.Steps);
    if (step.rfind("move ", 0) != 0 || step.find(".tmp>") == std::string::npos)
      continue;
    std::string temporary = step.substr(5, step.find('>') - 5);
    int copied = -1;
    for (int at = int(i) - 1; at >= 0 && copied < 0; --at)
      if (record.Steps[size_t(at)].rfind("copy ", 0) == 0 &&
          record.Steps[size_t(at)].size() > temporary.size() &&
          record.Steps[size_t(at)].compare(record.Steps[size_t(at)].size() - temporary.size() - 1,
                                           std::string::npos, ">" + temporary) == 0)
        copied = at;
    int flushed = FindLast(record, "flush " + temporary, int(i));
    EXPECT_GE(copied, 0) << temporary << " never copied\n" << StepLines(record.Steps);
    EXPECT_GT(flushed, copied) << temporary << " not flushed between its copy and its rename\n"
                               << StepLines(record.Steps);
  }
}

// The rollback copy is made, flushed and renamed into place before the first value is written
// into the launch profile; the launch profile is flushed after its last value and before the
// copy is retired as the last good copy.
void ExpectTheWayBackBeforeTheFirstWrite(const RecordingFileSystem& record) {
  int firstWrite = Find(record, "profile Halvex.ini");
  ASSERT_GE(firstWrite, 0) << StepLines(record.Steps);
  int kept = FindLast(record, "move Halvex.ini.bak.tmp>Halvex.ini.bak", firstWrite);
  EXPECT_GE(FindLast(record, "flush Halvex.ini.bak.tmp", kept), 0) << StepLines(record.Steps);
  EXPECT_GE(FindLast(record, "copy Halvex.ini>Halvex.ini.bak.tmp", kept), 0)
      << StepLines(record.Steps);
  ASSERT_GE(kept, 0) << "no rollback copy before the first write\n" << StepLines(record.Steps);
  int retired = Find(record, "move Halvex.ini.bak>Halvex.ini.lastgood", firstWrite);
  ASSERT_GE(retired, 0) << StepLines(record.Steps);
  int lastWrite = FindLast(record, "profile Halvex.ini", retired);
  int flushed = FindLast(record, "flush Halvex.ini", retired, true);
  EXPECT_EQ(Find(record, "profile Halvex.ini", retired), -1) << StepLines(record.Steps);
  EXPECT_GT(flushed, lastWrite) << "not flushed after its last value\n" << StepLines(record.Steps);
}

struct Layout {
  const char* Name;
  std::optional<std::string> Launch; // Halvex.ini before the start
  std::optional<std::string> LastGood;
  bool ReadOnlyGameProfile;
  const char* MadeBy; // the rename that puts the launch profile in place, if any
};

TEST(DurableSteps, CopiesAreFlushedBeforeTheirRenameAndTheProfileBeforeItsCopyIsRetired) {
  const Layout layouts[] = {
      {"first start", std::nullopt, std::nullopt, false, "move Halvex.ini.tmp>Halvex.ini"},
      {"first start, read-only game profile", std::nullopt, std::nullopt, true,
       "move Halvex.ini.tmp>Halvex.ini"},
      {"later start", StepsGameProfile, std::nullopt, false, nullptr},
      {"damaged, with a last good copy", std::string(64, '\0'), StepsGameProfile, false,
       "move Halvex.ini.tmp>Halvex.ini"},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.Name);
    TempFolder folder;
    folder.Write("TacticalOps.ini", StepsGameProfile);
    if (layout.ReadOnlyGameProfile)
      folder.SetReadOnly("TacticalOps.ini");
    folder.Write("Halvex.settings", layout.ReadOnlyGameProfile ? "" : "Net Name Wolf\r\n");
    if (layout.Launch)
      folder.Write("Halvex.ini", *layout.Launch);
    if (layout.LastGood)
      folder.Write("Halvex.ini.lastgood", *layout.LastGood);

    RecordingFileSystem record;
    {
      UsingFileSystem using_(record);
      RunOverlayMerge(OverlayFiles::In(folder.Path()));
    }
    ExpectEachCopyFlushedBeforeItsRename(record);
    if (layout.MadeBy) {
      EXPECT_GE(record.IndexOf(layout.MadeBy), 0) << StepLines(record.Steps);
    }
    if (layout.ReadOnlyGameProfile)
      continue; // a read-only launch profile is never written, and keeps no copy
    ExpectTheWayBackBeforeTheFirstWrite(record);
  }
}

} // namespace
