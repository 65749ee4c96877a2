// The order in which a start's steps reach the disk, read from the file system seam: a power cut
// between any two of them leaves the launch profile, or a copy that a later start uses, whole.
#include <gtest/gtest.h>

#include "OverlayMerge.h"
#include "RecordingFileSystem.h"
#include "TestFiles.h"

namespace {

const std::string GameProfile = "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\n";

std::string Listed(const std::vector<std::string>& steps) {
  std::string text;
  for (const std::string& step : steps)
    text += "  " + step + "\n";
  return text;
}

// Every temporary file is copied, then flushed, then renamed into place; no step failed.
void ExpectEachCopyFlushedBeforeItsRename(const RecordingFileSystem& record) {
  for (const std::string& step : record.Steps) {
    EXPECT_EQ(step.find(" failed"), std::string::npos) << Listed(record.Steps);
    if (step.rfind("move ", 0) != 0 || step.find(".tmp>") == std::string::npos)
      continue;
    std::string temporary = step.substr(5, step.find('>') - 5);
    int moved = record.IndexOf(step), flushed = record.LastIndexOf("flush " + temporary);
    EXPECT_GE(flushed, 0) << temporary << " never flushed\n" << Listed(record.Steps);
    EXPECT_LT(flushed, moved) << Listed(record.Steps);
    EXPECT_LT(record.LastIndexOf("copy "), moved) << Listed(record.Steps);
  }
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
      {"later start", GameProfile, std::nullopt, false, nullptr},
      {"damaged, with a last good copy", std::string(64, '\0'), GameProfile, false,
       "move Halvex.ini.tmp>Halvex.ini"},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.Name);
    TempFolder folder;
    folder.Write("TacticalOps.ini", GameProfile);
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
      EXPECT_GE(record.IndexOf(layout.MadeBy), 0) << Listed(record.Steps);
    }
    if (layout.ReadOnlyGameProfile)
      continue; // a read-only launch profile is never written, and keeps no copy
    int retired = record.IndexOf("move Halvex.ini.bak>Halvex.ini.lastgood");
    int flushed = record.LastIndexOf("flush Halvex.ini");
    ASSERT_GE(retired, 0) << Listed(record.Steps);
    EXPECT_LT(record.LastIndexOf("profile Halvex.ini"), flushed) << Listed(record.Steps);
    EXPECT_LT(flushed, retired) << Listed(record.Steps);
  }
}

} // namespace
