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
  };
  for (const DamageCase& test : cases)
    EXPECT_EQ(DamageOfBytes(test.Bytes), test.Expected) << test.Name;
}

} // namespace
