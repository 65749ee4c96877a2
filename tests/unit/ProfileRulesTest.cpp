// The rules the launch profile's copies are judged by, case by case, on readings made from bytes.
#include <gtest/gtest.h>

#include "ProfileRules.h"

namespace {

const std::string FourSections = "[A]\r\na=1\r\n[B]\r\nb=1\r\n[C]\r\nc=1\r\n[D]\r\nd=1\r\n";

ProfileReading Bytes(std::string_view bytes) { return ReadingOfBytes("file", bytes); }
ProfileReading Absent() { return {}; }
ProfileReading Unreadable() {
  ProfileReading reading;
  reading.Present = true;
  reading.ReadError = 32;
  return reading;
}

TEST(ProfileRules, LaunchDamage) {
  const std::string noSection = "Gamma=1\r\n";
  struct Case {
    const char* Name;
    ProfileReading Launch, LastGood, Game;
    ProfileDamage Expected;
  } cases[] = {
      {"whole", Bytes(FourSections), Absent(), Bytes(FourSections), ProfileDamage::None},
      {"zeros", Bytes(std::string(8, '\0')), Absent(), Bytes(FourSections),
       ProfileDamage::OnlyZeroBytes},
      {"without sections", Bytes(noSection), Absent(), Bytes(FourSections),
       ProfileDamage::NoSection},
      {"a copy of a game profile without sections", Bytes(noSection), Absent(), Bytes(noSection),
       ProfileDamage::None},
      {"without sections, a whole last good copy beside it", Bytes(noSection), Bytes(FourSections),
       Bytes(noSection), ProfileDamage::NoSection},
      {"without sections, the game profile unreadable", Bytes(noSection), Absent(), Unreadable(),
       ProfileDamage::NoSection},
      {"empty beside a game profile without sections", Bytes(""), Absent(), Bytes(noSection),
       ProfileDamage::Empty},
  };
  for (const Case& test : cases)
    EXPECT_EQ(LaunchDamage(test.Launch, test.LastGood, test.Game), test.Expected) << test.Name;
}

TEST(ProfileRules, WhichCopyMayBecomeTheLastGoodCopy) {
  const std::string oneSection = "[A]\r\na=1\r\n";
  struct Case {
    const char* Name;
    ProfileReading Copy, LastGood;
    LastGoodVerdict Expected;
  } cases[] = {
      {"no last good copy yet", Bytes(oneSection), Absent(), LastGoodVerdict::Replaces},
      {"as long", Bytes(FourSections), Bytes(FourSections), LastGoodVerdict::Replaces},
      {"half the sections", Bytes("[A]\r\n[B]\r\n"), Bytes(FourSections),
       LastGoodVerdict::Replaces},
      {"far shorter", Bytes(oneSection), Bytes(FourSections), LastGoodVerdict::FarShorter},
      {"far shorter than a damaged copy", Bytes(oneSection),
       Bytes(FourSections + std::string(4, '\0')), LastGoodVerdict::Replaces},
      {"with zero bytes", Bytes(FourSections + std::string(4096, '\0')), Bytes(FourSections),
       LastGoodVerdict::Damaged},
      {"unreadable", Unreadable(), Bytes(FourSections), LastGoodVerdict::Damaged},
      {"missing", Absent(), Absent(), LastGoodVerdict::Damaged},
  };
  for (const Case& test : cases)
    EXPECT_EQ(JudgeForLastGood(test.Copy, test.LastGood), test.Expected) << test.Name;
}

TEST(ProfileRules, FarShorterMeansFewerThanHalfOfFourOrMore) {
  EXPECT_TRUE(IsFarShorter(1, 4));
  EXPECT_FALSE(IsFarShorter(2, 4));
  EXPECT_FALSE(IsFarShorter(1, 3));
  EXPECT_TRUE(IsFarShorter(31, 63));
  EXPECT_FALSE(IsFarShorter(32, 63));
}

} // namespace
