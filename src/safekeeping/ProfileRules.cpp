// The rules the launch profile and its last good copy are judged by: a cut, a launch profile's
// damage, and which save may take the last good copy's place.
#include "ProfileRules.h"

#include <algorithm>

namespace {

// Both lists are sorted, a repeated entry as often as it stands: an entry of the last good copy
// that the copy lacks (or has fewer times) is one that std::includes does not find.
bool LacksEntriesOf(const ProfileFacts& copy, const ProfileFacts& lastGood) {
  return !std::includes(copy.Entries.begin(), copy.Entries.end(), lastGood.Entries.begin(),
                        lastGood.Entries.end());
}

} // namespace

bool EndsAsACut(const ProfileFacts& facts) {
  return !facts.EndsInLineEnd || (facts.Size > 0 && facts.Size % BlockSize == 0);
}

bool MayBeAnEdit(const ProfileFacts& facts) {
  return !facts.EndsInLineEnd && facts.Size % BlockSize != 0;
}

bool IsCutShort(const ProfileReading& copy, const ProfileReading& lastGood) {
  if (!copy.Readable() || !lastGood.Whole())
    return false;
  return EndsAsACut(copy.Facts) && LacksEntriesOf(copy.Facts, lastGood.Facts);
}

ProfileDamage LaunchDamage(const ProfileReading& launch, const ProfileReading& lastGood,
                           const ProfileReading& game) {
  ProfileDamage damage = launch.Facts.Damage;
  bool copyOfSectionlessGame =
      !lastGood.Whole() && game.Readable() && game.Facts.Damage == ProfileDamage::NoSection;
  if (damage == ProfileDamage::NoSection && copyOfSectionlessGame)
    return ProfileDamage::None;
  if (damage == ProfileDamage::None && !launch.ReadOnly && IsCutShort(launch, lastGood))
    return ProfileDamage::CutShort;
  return damage;
}

bool CutUnjudged(const ProfileReading& launch, const ProfileReading& lastGood) {
  return launch.Readable() && !launch.ReadOnly && launch.Facts.Damage == ProfileDamage::None &&
         EndsAsACut(launch.Facts) && lastGood.Present && !lastGood.Readable();
}

bool HoldsItsBaseWhole(const ProfileFacts& built, const ProfileFacts& base) {
  bool whole = built.Damage == ProfileDamage::None || built.Damage == base.Damage;
  return whole && !LacksEntriesOf(built, base) && (built.EndsInLineEnd || !base.EndsInLineEnd);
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
