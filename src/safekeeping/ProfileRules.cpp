#include "ProfileRules.h"

#include <algorithm>

namespace {

// Both lists are sorted: a section of the last good copy that the copy lacks is one that
// std::includes does not find.
bool LacksSectionsOf(const ProfileFacts& copy, const ProfileFacts& lastGood) {
  return !std::includes(copy.Sections.begin(), copy.Sections.end(), lastGood.Sections.begin(),
                        lastGood.Sections.end());
}

} // namespace

bool IsCutShort(const ProfileReading& copy, const ProfileReading& lastGood) {
  if (!copy.Readable() || !lastGood.Whole())
    return false;
  const ProfileFacts& facts = copy.Facts;
  bool endsAsACut = !facts.EndsInLineEnd || (facts.Size > 0 && facts.Size % BlockSize == 0);
  return endsAsACut && LacksSectionsOf(facts, lastGood.Facts);
}

ProfileDamage LaunchDamage(const ProfileReading& launch, const ProfileReading& lastGood,
                           const ProfileReading& game) {
  ProfileDamage damage = launch.Facts.Damage;
  bool copyOfSectionlessGame =
      !lastGood.Whole() && game.Readable() && game.Facts.Damage == ProfileDamage::NoSection;
  if (damage == ProfileDamage::NoSection && copyOfSectionlessGame)
    return ProfileDamage::None;
  if (damage == ProfileDamage::None && IsCutShort(launch, lastGood))
    return ProfileDamage::CutShort;
  return damage;
}

LastGoodVerdict JudgeForLastGood(const ProfileReading& copy, const ProfileReading& lastGood) {
  if (!copy.Whole())
    return LastGoodVerdict::Damaged;
  if (lastGood.Present && !lastGood.Readable())
    return LastGoodVerdict::LastGoodUnreadable;
  if (IsCutShort(copy, lastGood))
    return LastGoodVerdict::CutShort;
  return LastGoodVerdict::Replaces;
}

LastGoodVerdict JudgeFinishedCopy(const ProfileReading& copy, const ProfileReading& lastGood) {
  LastGoodVerdict verdict = JudgeForLastGood(copy, lastGood);
  bool older = lastGood.Whole() && copy.LastWritten && copy.LastWritten < lastGood.LastWritten;
  return verdict == LastGoodVerdict::Replaces && older ? LastGoodVerdict::Older : verdict;
}
