// The order in which a start's steps reach the disk, read from the file system seam: a power cut
// between any two of them leaves the launch profile whole, or its bytes whole in a copy that a
// later start uses.
#include <gtest/gtest.h>

#include <algorithm>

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

// Every temporary file is copied, written, then flushed after its last write, then renamed into
// place; no step failed.
void ExpectEachCopyFlushedBeforeItsRename(const RecordingFileSystem& record) {
  for (size_t i = 0; i < record.Steps.size(); ++i) {
    const std::string& step = record.Steps[i];
    EXPECT_EQ(step.find(" failed"), std::string::npos) << StepLines(record.Steps);
    if (step.rfind("move ", 0) != 0 || step.find(".halvex-tmp>") == std::string::npos)
      continue;
    std::string temporary = step.substr(5, step.find('>') - 5);
    int copied = -1;
    for (int at = int(i) - 1; at >= 0 && copied < 0; --at)
      if (record.Steps[size_t(at)].rfind("copy ", 0) == 0 &&
          record.Steps[size_t(at)].size() > temporary.size() &&
          record.Steps[size_t(at)].compare(record.Steps[size_t(at)].size() - temporary.size() - 1,
                                           std::string::npos, ">" + temporary) == 0)
        copied = at;
    int written = std::max(copied, FindLast(record, "profile " + temporary, int(i), true));
    int flushed = FindLast(record, "flush " + temporary, int(i), true);
    EXPECT_GE(copied, 0) << temporary << " never copied\n" << StepLines(record.Steps);
    EXPECT_GT(flushed, written) << temporary << " not flushed between its last write and its "
                                << "rename\n"
                                << StepLines(record.Steps);
  }
}

// The launch profile itself is never written value by value: every value goes into the profile
// built aside, and the launch profile is only ever replaced whole by it, renamed over it or
// rewritten in place: cut, written and flushed, with nothing else between.
void ExpectTheLaunchProfileOnlyReplacedWhole(const RecordingFileSystem& record) {
  bool rewriting = false;
  for (const std::string& step : record.Steps) {
    bool renamedOver = step.rfind("move ", 0) == 0 && step.size() > 11 &&
                       step.compare(step.size() - 11, 11, ">Halvex.ini") == 0 &&
                       step != "move Halvex.ini.halvex-tmp>Halvex.ini";
    bool written = step == "write Halvex.ini";
    EXPECT_FALSE(step == "profile Halvex.ini" || renamedOver || (written && !rewriting) ||
                 (rewriting && !written && step != "flush Halvex.ini"))
        << step << "\n"
        << StepLines(record.Steps);
    if (step == "truncate Halvex.ini")
      rewriting = true;
    if (step == "flush Halvex.ini")
      rewriting = false;
  }
  EXPECT_FALSE(rewriting) << "a rewrite not flushed\n" << StepLines(record.Steps);
}

struct Layout {
  const char* Name;
  std::optional<std::string> Launch; // Halvex.ini before the start
  std::optional<std::string> LastGood;
  bool ReadOnlyGameProfile;
  const char* MadeBy;    // the step that puts the launch profile in place, if any
  const char* KeptFirst; // the rename, before it, of the copy that holds its bytes meanwhile
};

TEST(DurableSteps, CopiesAreFlushedBeforeTheirRenameAndTheProfileIsOnlyReplacedWhole) {
  const char* renamedInPlace = "move Halvex.ini.halvex-tmp>Halvex.ini";
  const char* rewritten = "truncate Halvex.ini";
  const Layout layouts[] = {
      {"first start", std::nullopt, std::nullopt, false, renamedInPlace, nullptr},
      {"first start, read-only game profile", std::nullopt, std::nullopt, true, renamedInPlace,
       nullptr},
      {"later start", StepsGameProfile, std::nullopt, false, rewritten,
       "move Halvex.ini.lastgood.halvex-tmp>Halvex.ini.lastgood"},
      {"later start, its last good copy the same", StepsGameProfile, StepsGameProfile, false,
       rewritten, nullptr},
      {"damaged, with a last good copy", std::string(64, '\0'), StepsGameProfile, false, rewritten,
       "move Halvex.ini.damaged.halvex-tmp>Halvex.ini.damaged"},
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
    EXPECT_GE(record.IndexOf(layout.MadeBy), 0) << StepLines(record.Steps);
    if (layout.KeptFirst) {
      EXPECT_GE(record.IndexOf(layout.KeptFirst), 0) << StepLines(record.Steps);
      EXPECT_LT(record.IndexOf(layout.KeptFirst), record.IndexOf(layout.MadeBy))
          << StepLines(record.Steps);
    }
    ExpectTheLaunchProfileOnlyReplacedWhole(record);
  }
}

} // namespace
