/*
 * Runs TIniFile on files in a temporary folder, covering key lookup, writing and a refused write.
 * Writes go through WriteString and are then checked both as single values and as the file's raw
 * text. Each test makes its own TempFolder, so none depends on files another left.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "Exceptions.h"
#include "IniFile.h"
#include "TestFiles.h"

namespace {

const char* const Profile = "[Engine]\r\nGamma=1.0\r\nBrightness=0.5\r\n[Net]\r\nName=Player\r\n";

TEST(IniFile, FindsKeysIgnoringCaseInTheirOwnSectionOnly) {
  TempFolder folder;
  folder.Write("game.ini", Profile);
  TIniFile ini(folder.File("game.ini"));
  EXPECT_TRUE(ini.ValueExists("Engine", "Gamma"));
  EXPECT_TRUE(ini.ValueExists("engine", "GAMMA"));
  EXPECT_TRUE(ini.ValueExists("Net", "name"));
  EXPECT_FALSE(ini.ValueExists("Net", "Gamma")) << "a key of another section";
  // Gam begins Gamma, so a lookup that accepted a prefix would fail here.
  EXPECT_FALSE(ini.ValueExists("Engine", "Gam"));
  EXPECT_FALSE(ini.ValueExists("Audio", "Gamma")) << "a missing section";
  TIniFile missing(folder.File("missing.ini"));
  EXPECT_FALSE(missing.ValueExists("Engine", "Gamma")) << "a missing file";
}

// The key list of a large section does not fit the service's first buffer.
TEST(IniFile, FindsKeysPastTheFirst16384BytesOfASection) {
  TempFolder folder;
  std::string content = "[Big]\r\n";
  for (int i = 0; i < 1200; ++i)
    content += "SomeRatherLongKeyName" + std::to_string(10000 + i) + "=1\r\n"; // 27 bytes a name
  // LastKey comes after 1200 names of 27 bytes, 32,400 in all, so a key list cut at 16,384 bytes
  // would miss it.
  content += "LastKey=1\r\n[After]\r\nOther=2\r\n";
  folder.Write("game.ini", content);
  TIniFile ini(folder.File("game.ini"));
  EXPECT_TRUE(ini.ValueExists("Big", "SomeRatherLongKeyName10000"));
  EXPECT_TRUE(ini.ValueExists("Big", "SomeRatherLongKeyName11199"));
  EXPECT_TRUE(ini.ValueExists("big", "lastkey"));
  // Other belongs to [After]: reading a long key list must still stop at the section's end.
  EXPECT_FALSE(ini.ValueExists("Big", "Other"));
}

TEST(IniFile, WritesReplaceAddAndCreate) {
  TempFolder folder;
  folder.Write("launch.ini", Profile);
  {
    TIniFile ini(folder.File("launch.ini"));
    // The case differs from the file's on purpose: the write must reach the existing Gamma entry,
    // not add a second one.
    ini.WriteString("engine", "gamma", "2.2");
    ini.WriteString("Engine", "Contrast", "");
    ini.WriteString("Audio", "Volume", "7");
    // Neither this file nor, above, the Audio section exists yet; the write has to create them.
    TIniFile created(folder.File("new.ini"));
    created.WriteString("A", "B", "C");
  }
  EXPECT_EQ(ProfileValue(folder.File("launch.ini"), "Engine", "Gamma"), "2.2");
  EXPECT_EQ(ProfileValue(folder.File("launch.ini"), "Engine", "Contrast"), "");
  EXPECT_EQ(ProfileValue(folder.File("launch.ini"), "Audio", "Volume"), "7");
  std::string text = folder.Read("launch.ini");
  EXPECT_NE(text.find("Contrast="), std::string::npos) << "an empty value stays an entry\n" << text;
  EXPECT_EQ(text.find("Gamma=1.0"), std::string::npos) << "replaced in place\n" << text;
  EXPECT_EQ(ProfileValue(folder.File("new.ini"), "A", "B"), "C");
}

TEST(IniFile, AFailedWriteRaisesWithThePath) {
  TempFolder folder;
  folder.Write("launch.ini", Profile);
  folder.SetReadOnly("launch.ini");
  TIniFile ini(folder.File("launch.ini"));
  try {
    ini.WriteString("Engine", "Gamma", "2.2");
    FAIL() << "no error writing a read-only profile";
  } catch (const EIniFileException& error) {
    EXPECT_EQ(error.Message, IniWriteErrorText(folder.File("launch.ini")));
  }
  // A refused write must leave the profile as it was, byte for byte.
  EXPECT_EQ(folder.Read("launch.ini"), Profile);
}

} // namespace
