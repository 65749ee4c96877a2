#include "ProfileRules.h"

ProfileDamage LaunchDamage(const ProfileReading& launch, const ProfileReading& lastGood,
                           const ProfileReading& game) {
  ProfileDamage damage = launch.Facts.Damage;
  bool copyOfSectionlessGame =
      !lastGood.Whole() && game.Readable() && game.Facts.Damage == ProfileDamage::NoSection;
  return damage == ProfileDamage::NoSection && copyOfSectionlessGame ? ProfileDamage::None : damage;
}

bool IsFarShorter(int sections, int thanSections) {
  return thanSections >= 4 && sections * 2 < thanSections;
}

LastGoodVerdict JudgeForLastGood(const ProfileReading& copy, const ProfileReading& lastGood) {
  if (!copy.Whole())
    return LastGoodVerdict::Damaged;
  if (lastGood.Whole() && IsFarShorter(copy.Facts.SectionLines, lastGood.Facts.SectionLines))
    return LastGoodVerdict::FarShorter;
  return LastGoodVerdict::Replaces;
}
