// Telling a damaged profile from its bytes, in every encoding the game or Notepad saves it in.
#include <gtest/gtest.h>

#include <string>

#include "ProfileDamage.h"

namespace {

using namespace std::string_literals;

std::string Utf16(const std::string& ascii, bool bigEndian = false) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii)
    bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return bytes;
}

struct DamageCase {
  const char* Name;
  std::string Bytes;
  ProfileDamage Expected;
};

TEST(ProfileDamage, JudgedOnTheDecodedText) {
  const std::string profile = "[Engine]\r\nGamma=1.0\r\n";
  const DamageCase cases[] = {
      {"ANSI profile", profile, ProfileDamage::None},
      {"section after blanks and other lines", "; saved\r\n  \t[Net]\r\nName=x\r\n",
       ProfileDamage::None},
      {"UTF-16 LE profile", Utf16(profile), ProfileDamage::None},
      {"UTF-16 BE profile", Utf16(profile, true), ProfileDamage::None},
      {"UTF-8 profile with a mark", "\xEF\xBB\xBF" + profile, ProfileDamage::None},
      {"empty", "", ProfileDamage::Empty},
      {"a UTF-16 mark alone", "\xFF\xFE", ProfileDamage::Empty},
      {"a UTF-8 mark alone", "\xEF\xBB\xBF", ProfileDamage::Empty},
      {"zero bytes", std::string(4096, '\0'), ProfileDamage::OnlyZeroBytes},
      {"a UTF-16 mark, then zero characters", "\xFF\xFE" + std::string(64, '\0'),
       ProfileDamage::OnlyZeroBytes},
      {"entries without a section", "Gamma=1.0\r\nName=x\r\n", ProfileDamage::NoSection},
      {"UTF-16 entries without a section", Utf16("Gamma=1.0\r\n"), ProfileDamage::NoSection},
      {"a bracket that never closes", "[Engine\r\nGamma=1\r\n", ProfileDamage::NoSection},
      {"a section cut off before its bracket closes", Utf16("[Eng"), ProfileDamage::NoSection},
      {"UTF-16 with an odd last byte", Utf16(profile) + "\x41", ProfileDamage::None},
      // A power cut in the game's save: pages that were never written read as zeros.
      {"a zero tail", profile + std::string(4096, '\0'), ProfileDamage::ZeroBytes},
      {"a zero page mid-file", profile + std::string(4096, '\0') + profile,
       ProfileDamage::ZeroBytes},
      {"zeros, then a section", std::string(4096, '\0') + profile, ProfileDamage::ZeroBytes},
      {"one zero byte", "[Engine]\r\nGam\0ma=1\r\n"s, ProfileDamage::ZeroBytes},
      {"UTF-8 with a zero tail", "\xEF\xBB\xBF" + profile + std::string(8, '\0'),
       ProfileDamage::ZeroBytes},
      {"UTF-16 with a zero tail", Utf16(profile) + std::string(4096, '\0'),
       ProfileDamage::ZeroBytes},
      {"UTF-16 with a zero page mid-file",
       Utf16(profile) + std::string(4096, '\0') + Utf16(profile).substr(2),
       ProfileDamage::ZeroBytes},
  };
  for (const DamageCase& test : cases)
    EXPECT_EQ(FactsOfBytes(test.Bytes).Damage, test.Expected) << test.Name;
}

// The last good copy is judged by its lines that open a section, in any encoding.
TEST(ProfileDamage, CountsTheLinesThatOpenASection) {
  const std::string profile = "; saved\r\n[Engine]\r\nGamma=1\r\n  [Net]\r\n[Broken\r\n[A]\r\n";
  EXPECT_EQ(FactsOfBytes(profile).SectionLines, 3);
  EXPECT_EQ(FactsOfBytes(Utf16(profile)).SectionLines, 3);
  EXPECT_EQ(FactsOfBytes("\xEF\xBB\xBF" + profile).SectionLines, 3);
  EXPECT_EQ(FactsOfBytes("").SectionLines, 0);
}

// The report names where the zeros begin, in bytes of the file, whatever its encoding.
TEST(ProfileDamage, FirstZeroIsCountedInBytesOfTheFile) {
  const std::string profile = "[Engine]\r\nGamma=1.0\r\n"; // 21 bytes
  EXPECT_EQ(FactsOfBytes(profile).FirstZero, std::string::npos);
  EXPECT_EQ(FactsOfBytes(profile + std::string(9, '\0')).FirstZero, 21u);
  EXPECT_EQ(FactsOfBytes(Utf16(profile) + std::string(10, '\0')).FirstZero, 2u + 42u);
  EXPECT_EQ(FactsOfBytes(Utf16(profile, true) + std::string(10, '\0')).FirstZero, 2u + 42u);
  // A UTF-16 letter whose high byte is zero is no zero character.
  EXPECT_EQ(FactsOfBytes(Utf16("[A]")).FirstZero, std::string::npos);
  EXPECT_EQ(DamageText(ProfileDamage::ZeroBytes, FactsOfBytes(profile + std::string(9, '\0'))),
            "it holds zero bytes from byte 21 of 30 on, as a save cut short by a power cut "
            "leaves it");
}

// A line of blanks alone is no entry, whatever blanks it holds, and blanks around a name are not
// part of it: the entries come out as those of the profile without them, in ANSI and UTF-16.
TEST(ProfileDamage, BlanksAreThoseTheProfileServiceReads) {
  const std::string plain = "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=x\r\n";
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"Ctrl-Z at the end", plain + "\x1a"},
      {"a Ctrl-Z line", "[Engine]\r\nGamma=1.0\r\n\x1a\r\n[Net]\r\nName=x\r\n"},
      {"a form-feed line", "[Engine]\r\nGamma=1.0\r\n\f\r\n[Net]\r\nName=x\r\n"},
      {"a vertical tab line", "[Engine]\r\nGamma=1.0\r\n\v\r\n[Net]\r\nName=x\r\n"},
      {"blanks around a key", "[Engine]\r\n\f Gamma\t\v=1.0\r\n[Net]\r\nName=x\x1a\r\n"},
      {"blanks before a section", "[Engine]\r\nGamma=1.0\r\n\f\x1a[Net]\r\nName=x\r\n"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(FactsOfBytes(test.Bytes).Entries, FactsOfBytes(plain).Entries) << test.Name;
    EXPECT_EQ(FactsOfBytes(Utf16(test.Bytes)).Entries, FactsOfBytes(plain).Entries) << test.Name;
  }
}

// What a profile built from a base lacks, named by its lines, in the base's order; an entry that
// stands twice is lost once when the result has it once.
TEST(ProfileDamage, LostEntriesAreNamedByTheirLines) {
  const std::string base = "[Engine]\r\nGamma=1.0\r\n[]\r\n=a\r\n=b\r\n[Net]\r\nName=x\r\n";
  const std::string built = "[Engine]\r\nGamma=2\r\n=a\r\n[Net]\r\nName=x\r\n";
  EXPECT_EQ(LostEntries(base, FactsOfBytes(built)),
            (std::vector<std::string>{"[]", "[] =a", "[] =b"}));
  EXPECT_EQ(LostEntries(base, FactsOfBytes(base)), std::vector<std::string>{});
  const std::string twice = "[Paths]\r\nPath=a\r\nPath=b\r\n";
  EXPECT_EQ(LostEntries(twice, FactsOfBytes("[Paths]\r\nPath=a\r\n")),
            std::vector<std::string>{"[Paths] Path=b"});
  std::string umlaut = Utf16("[N#]\r\nK=1\r\n");
  umlaut.replace(umlaut.find('#'), 2, "\xE4\x00"s); // U+00E4
  EXPECT_EQ(LostEntries(umlaut, FactsOfBytes("")),
            (std::vector<std::string>{"[N\xc3\xa4]", "[N\xc3\xa4] K=1"}));
  std::string longLine = "[A]\r\n" + std::string(100, 'k') + "=1\r\n";
  EXPECT_EQ(LostEntries(longLine, FactsOfBytes("[A]\r\n")),
            std::vector<std::string>{"[A] " + std::string(73, 'k') + "..."});
}

} // namespace
