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

} // namespace
