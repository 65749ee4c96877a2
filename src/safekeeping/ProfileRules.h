// The rules the launch profile's copies are judged by, each a function of the folder's reading
// (FolderReading.h) alone. Their table of cases is tests/unit/ProfileRulesTest.cpp. Needs no
// Windows API.
#pragma once

#include "FolderReading.h"

// The file systems' block: a power cut can leave a rewritten file's length cut at a multiple of
// it, every byte before the cut real and no zero byte anywhere.
constexpr size_t BlockSize = 4096;

// Whether copy is a save cut short, judged against a whole last good copy: sections of the last
// good copy are missing from it, and it ends as only a cut leaves a file, in the middle of a
// line or after a whole number of blocks. A player's edit keeps its sections (a value changed,
// saved without a final line end), or ends in a line end at any other length (sections deleted):
// it is never taken for a cut, but for the one edit in BlockSize that deletes sections and
// happens to end at a block's end.
bool IsCutShort(const ProfileReading& copy, const ProfileReading& lastGood);

// How the launch profile (as the start finds it: lastGood and game as the folder holds them then)
// is damaged. A profile without sections is no damage when there is no whole last good copy and
// the game profile reads without sections the same way (the launch profile is a copy of it);
// every other damage is damage whatever the game profile holds. A profile cut short is damage.
ProfileDamage LaunchDamage(const ProfileReading& launch, const ProfileReading& lastGood,
                           const ProfileReading& game);

// Whether a copy may take the place of the last good copy, which must always be the newest whole
// save: the copy is whole by its bytes and not cut short, and the last good copy it would replace
// can be read (one that cannot is never taken for absent: the copy could be cut short of it).
enum class LastGoodVerdict { Replaces, Damaged, CutShort, LastGoodUnreadable, Older };
LastGoodVerdict JudgeForLastGood(const ProfileReading& copy, const ProfileReading& lastGood);

// The same for a finished start's copy, whose order against the last good copy is not known by
// how it came to be: it is also refused when it was written before the last good copy (a game's
// end took a newer save as the last good copy after that start).
LastGoodVerdict JudgeFinishedCopy(const ProfileReading& copy, const ProfileReading& lastGood);
