#include <gtest/gtest.h>

#include <windows.h>

#include "Exceptions.h"
#include "Handles.h"
#include "SettingsFile.h"
#include "TestFiles.h"
#include "WideText.h"

namespace {

// The message a failed open raises, or "" when the list opened.
std::string OpenErrorText(const std::string& path) {
  try {
    TSettingsFile file(path);
  } catch (const EInOutError& error) {
    return error.Message;
  }
  return "";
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

// Real failures, made to happen, give the player the texts the launcher is known by.
TEST(SettingsFile, AFailedOpenIsToldInTheLaunchersWords) {
  TempFolder folder;
  folder.Write("Halvex.settings", "a b c\n");
  CreateDirectoryW(Wide(folder.File("folder.settings")).c_str(), nullptr);
  EXPECT_EQ(OpenErrorText(folder.File("missing.settings")), "Datei nicht gefunden");
  EXPECT_EQ(OpenErrorText(folder.File("no such folder\\Halvex.settings")), "Ungültiger Dateiname");
  EXPECT_EQ(OpenErrorText(folder.File("folder.settings")), "Dateizugriff verweigert");
  {
    // Another program reading the list does not stop the launcher from reading it too.
    KernelHandle reader(CreateFileW(Wide(folder.File("Halvex.settings")).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(reader);
    EXPECT_EQ(OpenErrorText(folder.File("Halvex.settings")), "");
  }
  KernelHandle writer(CreateFileW(Wide(folder.File("Halvex.settings")).c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr));
  ASSERT_TRUE(writer);
  EXPECT_EQ(OpenErrorText(folder.File("Halvex.settings")), "E/A-Fehler 32") << "held for writing";
}

} // namespace
