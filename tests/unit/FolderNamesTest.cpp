// Game folders of any name: the file names built from the folder, the merge on its files, and
// the folder's lock, for names inside and outside the ANSI code page.
#include <gtest/gtest.h>

#include <windows.h>

#include "MergeLock.h"
#include "OverlayMerge.h"
#include "SysUtils.h"
#include "TestFiles.h"
#include "WideText.h"

namespace {

const char* const Names[] = {
    "halvex Tactical Ops", // ASCII
    "halvex Täctical Öps", // letters of the Western European code page
    "halvex Игры",         // Cyrillic
    "halvex 游戏 表ソ",    // Chinese and Japanese, second bytes 0x5C in code page 932
    // beyond the Basic Multilingual Plane:
    "halvex TO 🎮",
};

std::string Cased(const std::string& text, bool upper) {
  std::wstring wide = Wide(text);
  upper ? CharUpperBuffW(wide.data(), DWORD(wide.size()))
        : CharLowerBuffW(wide.data(), DWORD(wide.size()));
  return Utf8(wide);
}

class FolderNames : public testing::TestWithParam<const char*> {};

TEST_P(FolderNames, TheLauncherFindsItsFilesAndSeedsAndMergesThere) {
  TempFolder folder(GetParam());
  EXPECT_EQ(ExtractFilePath(folder.File("HalvexLauncher.exe")), folder.Path());
  OverlayFiles files = OverlayFiles::In(folder.Path());
  EXPECT_EQ(files.LaunchProfile, folder.File("Halvex.ini"));
  folder.Write("TacticalOps.ini", "[Net]\r\nName=Player\r\nMaxRate=10000\r\n");
  folder.Write("Halvex.settings", "Net Name Wolf\r\n");

  RunOverlayMerge(files);

  EXPECT_EQ(folder.Read("Halvex.ini"), "[Net]\r\nName=Wolf\r\nMaxRate=10000\r\n");
  for (const char* leftover : {"Halvex.ini.tmp", "Halvex.ini.bak", "Halvex.ini.bak.tmp"})
    EXPECT_FALSE(folder.Exists(leftover)) << leftover;
}

TEST_P(FolderNames, EverySpellingOfTheFolderGivesOneLockAndAnotherFolderAnother) {
  TempFolder folder(GetParam()), other(GetParam());
  std::string name = MergeLock::NameFor(folder.Path());
  for (bool upper : {true, false})
    EXPECT_EQ(MergeLock::NameFor(Cased(folder.Path(), upper)), name) << upper;
  EXPECT_NE(MergeLock::NameFor(other.Path()), name);
  EXPECT_TRUE(MergeLock(folder.Path(), 0).Held());
}

INSTANTIATE_TEST_SUITE_P(Names, FolderNames, testing::ValuesIn(Names),
                         [](const auto& info) { return "Name" + std::to_string(info.index); });

// Values of the list that the code page spells with bytes beyond ASCII, double-byte characters
// included, one key each.
std::vector<std::string> ValuesOfThisCodePage() {
  std::vector<std::string> values;
  auto everyByteBut = [&](std::string undefined) {
    for (int byte = 0x80; byte <= 0xff; ++byte)
      if (undefined.find(char(byte)) == std::string::npos)
        values.push_back(std::string("a") + char(byte) + "b");
  };
  switch (GetACP()) {
  case 1252: everyByteBut("\x81\x8d\x8f\x90\x9d"); break;
  case 1251: everyByteBut("\x98"); break;
  case 932: // 表, ソ, 能 and 十 end in 0x5C, the backslash; ｱｲｳ are single bytes
    values = {"\x95\x5c", "\x83\x5c", "\x94\x5c", "\x8f\x5c", "\xb1\xb2\xb3", "x\x95\x5c\x83\x5cy"};
    break;
  default: break;
  }
  return values;
}

// The profiles hold text of the ANSI code page: what the list says is what the file receives,
// byte for byte, in a folder no code page can spell.
TEST(ProfileBytes, TheLaunchProfileReceivesTheListsBytesExactly) {
  std::vector<std::string> values = ValuesOfThisCodePage();
  if (values.empty())
    GTEST_SKIP() << "no byte table for code page " << GetACP();
  std::printf("code page %u: %zu values\n", GetACP(), values.size());
  TempFolder folder("halvex Игры 游戏 🎮");
  std::string gameProfile = "[Bytes]\r\n", settings;
  for (size_t i = 0; i < values.size(); ++i) {
    gameProfile += "Key" + std::to_string(i) + "=old\r\n";
    settings += "Bytes Key" + std::to_string(i) + " " + values[i] + "\r\n";
  }
  folder.Write("TacticalOps.ini", gameProfile);
  folder.Write("Halvex.settings", settings);

  RunOverlayMerge(OverlayFiles::In(folder.Path()));

  std::string launch = folder.Read("Halvex.ini");
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_NE(launch.find("\r\nKey" + std::to_string(i) + "=" + values[i] + "\r\n"),
              std::string::npos)
        << "value " << i;
  EXPECT_EQ(folder.Read("TacticalOps.ini"), gameProfile);
}

} // namespace
