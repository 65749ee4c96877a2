// The rules the launch profile's copies are judged by, each a function of the folder's reading
// (FolderReading.h) alone. Their table of cases is tests/unit/ProfileRulesTest.cpp. Needs no
// Windows API.
#pragma once

#include "FolderReading.h"

// How the launch profile (as the start finds it: lastGood and game as the folder holds them then)
// is damaged. A profile without sections is no damage when there is no whole last good copy and
// the game profile reads without sections the same way (the launch profile is a copy of it);
// every other damage is damage whatever the game profile holds.
ProfileDamage LaunchDamage(const ProfileReading& launch, const ProfileReading& lastGood,
                           const ProfileReading& game);

// Whether a profile of this many sections is far shorter than one of that many: fewer than half
// of 4 or more, as a save cut short at a line end leaves it.
bool IsFarShorter(int sections, int thanSections);

// Whether a copy may take the place of the last good copy: it is whole by its bytes, and it does
// not hold far fewer sections than a whole last good copy. Otherwise the older copy is the better
// one to keep.
enum class LastGoodVerdict { Replaces, Damaged, FarShorter };
LastGoodVerdict JudgeForLastGood(const ProfileReading& copy, const ProfileReading& lastGood);
