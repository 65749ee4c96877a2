#include <gtest/gtest.h>

#include <windows.h>

#include "Exceptions.h"
#include "Handles.h"
#include "SettingsFile.h"
#include "TestFiles.h"

namespace {

int OpenErrorCode(const std::string& path) {
  try {
    TSettingsFile file(path);
  } catch (const EInOutError& error) {
    return error.ErrorCode;
  }
  return 0;
}

TEST(SettingsFile, ReadsTheLinesOfAFile) {
  TempFolder folder;
  std::string longLine(300, 'v');
  folder.Write("Halvex.settings", "Engine Gamma 1\r\nNet Name " + longLine + "\nlast line");
  TSettingsFile file(folder.File("Halvex.settings"));
  std::vector<std::string> lines;
  while (!file.AtEnd())
    lines.push_back(file.ReadLine());
  file.Close();
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Engine Gamma 1", "Net Name " + longLine, "last line"}));
}

TEST(SettingsFile, OpeningFailsWithTheSystemsErrorCode) {
  TempFolder folder;
  EXPECT_EQ(OpenErrorCode(folder.File("missing.settings")), 2);
  EXPECT_EQ(EInOutError(2).Message, "Datei nicht gefunden");

  folder.Write("Halvex.settings", "a b c\n");
  {
    // Another program reading the list does not stop the launcher from reading it too.
    KernelHandle reader(CreateFileA(folder.File("Halvex.settings").c_str(), GENERIC_READ,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(reader);
    EXPECT_EQ(OpenErrorCode(folder.File("Halvex.settings")), 0);
  }
  KernelHandle writer(CreateFileA(folder.File("Halvex.settings").c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr));
  ASSERT_TRUE(writer);
  EXPECT_EQ(OpenErrorCode(folder.File("Halvex.settings")), 32) << "held open for writing";
  EXPECT_EQ(EInOutError(32).Message, "E/A-Fehler 32");
}

} // namespace
