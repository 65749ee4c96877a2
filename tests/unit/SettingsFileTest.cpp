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

std::vector<std::string> LinesOf(const std::string& path) {
  TSettingsFile file(path);
  std::vector<std::string> lines;
  while (!file.AtEnd())
    lines.push_back(file.ReadLine());
  file.Close();
  return lines;
}

std::string Utf16FromUtf8(const std::string& utf8, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (wchar_t c : Wide(utf8)) {
    char high = char(c >> 8), low = char(c & 0xff);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// A list saved with a byte order mark reads as the same list saved as ANSI text: the mark is no
// part of the first section's name, and every letter the code page has arrives as its byte.
TEST(SettingsFile, AListWithAByteOrderMarkReadsAsTheSameListInAnsi) {
  struct Case {
    unsigned CodePage;
    std::string Utf8, Ansi;
  };
  const Case cases[] = {
      {1252, "URL Name Jürgen", "URL Name J\xfcrgen"},
      {1251, "URL Name Игорь", "URL Name \xc8\xe3\xee\xf0\xfc"},
      {932, "URL Name 表ソ", "URL Name \x95\x5c\x83\x5c"},
  };
  const Case* ours = nullptr;
  for (const Case& test : cases)
    ours = test.CodePage == GetACP() ? &test : ours;
  if (!ours)
    GTEST_SKIP() << "no text for code page " << GetACP();
  TempFolder folder;
  const std::string tail = "\r\nEngine Gamma 2\r\n";
  const std::vector<std::string> expected = {ours->Ansi, "Engine Gamma 2"};
  folder.Write("ansi.settings", ours->Ansi + tail);
  EXPECT_EQ(LinesOf(folder.File("ansi.settings")), expected);
  const std::pair<const char*, std::string> marked[] = {
      {"UTF-8", "\xEF\xBB\xBF" + ours->Utf8 + tail},
      {"UTF-16 LE", Utf16FromUtf8(ours->Utf8 + tail, false)},
      {"UTF-16 BE", Utf16FromUtf8(ours->Utf8 + tail, true)},
  };
  for (const auto& [name, bytes] : marked) {
    folder.Write("marked.settings", bytes);
    EXPECT_EQ(LinesOf(folder.File("marked.settings")), expected) << name;
  }
  folder.Write("plain.settings", ours->Utf8 + tail);
  EXPECT_EQ(LinesOf(folder.File("plain.settings"))[0], ours->Utf8)
      << "without a mark, the bytes are taken as they are";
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
