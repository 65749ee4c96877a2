// The rules the launch profile and its last good copy are judged by, each a function of the
// folder's reading (FolderReading.h) alone. Their table of cases is
// tests/unit/ProfileRulesTest.cpp. Needs no Windows API.
#pragma once

#include "FolderReading.h"

// The file systems' block: a power cut can leave a rewritten file's length cut at a multiple of
// it, every byte before the cut real and no zero byte anywhere.
constexpr size_t BlockSize = 4096;

// Whether the file ends as only a cut leaves a file: in the middle of a line, or after a whole
// number of blocks.
bool EndsAsACut(const ProfileFacts& facts);

// Whether a file that ends as a cut could be a player's edit as well: it ends in the middle of a
// line, not after a whole number of blocks, as an editor saves a file whose last line end the
// player deleted.
bool MayBeAnEdit(const ProfileFacts& facts);

// Whether copy is a save cut short, judged against a whole last good copy: entries of the last
// good copy (a section, or a key of a section, as often as it stands there) are missing from it,
// and it ends as a cut. A player's edit keeps its entries (a value changed, saved without a final
// line end), or ends in a line end at any other length (keys or sections deleted): it is never
// taken for a cut, but for the one edit in BlockSize that deletes entries and happens to end at a
// block's end. A cut inside the value of the file's last line loses no entry and is not told.
bool IsCutShort(const ProfileReading& copy, const ProfileReading& lastGood);

// How the launch profile (as the start finds it: lastGood and game as the folder holds them then)
// is damaged. A profile without sections is no damage when there is no whole last good copy and
// the game profile reads without sections the same way (the launch profile is a copy of it);
// every other damage is damage whatever the game profile holds. A profile cut short is damage,
// unless it is read-only: the game cannot write such a file, so what it lacks the player took.
ProfileDamage LaunchDamage(const ProfileReading& launch, const ProfileReading& lastGood,
                           const ProfileReading& game);

// Whether the launch profile could be a save cut short that no rule can tell now: it ends as a
// cut, may have been written by the game, and the last good copy it would be judged by is there
// but cannot be read. Such a profile never reaches the game as whole.
bool CutUnjudged(const ProfileReading& launch, const ProfileReading& lastGood);

// Whether a profile built from base (a copy with the list's values written into it) came out
// whole: whole by its own bytes (or damaged only as its base already was), holding every entry of
// the base as often as it stands there (a list line changes a value and never removes an entry),
// and ending in a line end where the base did. A write that the disk or a file-size limit cut
// short loses entries, or ends in the middle of a line.
bool HoldsItsBaseWhole(const ProfileFacts& built, const ProfileFacts& base);

// Whether a copy may take the place of the last good copy, which must always be the newest whole
// save: the copy is whole by its bytes and not cut short, and the last good copy it would replace
// can be read (one that cannot is never taken for absent: the copy could be cut short of it).
enum class LastGoodVerdict { Replaces, Damaged, CutShort, LastGoodUnreadable };
LastGoodVerdict JudgeForLastGood(const ProfileReading& copy, const ProfileReading& lastGood);
