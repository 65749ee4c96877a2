// The rules the launch profile's copies are judged by, each a function of the folder's reading
// (FolderReading.h) alone. Their table of cases is tests/unit/ProfileRulesTest.cpp. Needs no
// Windows API.
#pragma once

#include "FolderReading.h"

// The file systems' block: a power cut can leave a rewritten file's length cut at a multiple of
// it, every byte before the cut real and no zero byte anywhere.
constexpr size_t BlockSize = 4096;

// Whether the file ends as only a cut leaves a file: in the middle of a line, or after a whole
// number of blocks.
bool EndsAsACut(const ProfileFacts& facts);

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

// Whether a copy may take the place of the last good copy, which must always be the newest whole
// save: the copy is whole by its bytes and not cut short, and the last good copy it would replace
// can be read (one that cannot is never taken for absent: the copy could be cut short of it).
enum class LastGoodVerdict { Replaces, Damaged, CutShort, LastGoodUnreadable, Older };
LastGoodVerdict JudgeForLastGood(const ProfileReading& copy, const ProfileReading& lastGood);

// The same for a finished start's copy, whose order against the last good copy is not known by
// how it came to be: it is also refused when it was written before the last good copy (a game's
// end took a newer save as the last good copy after that start).
LastGoodVerdict JudgeFinishedCopy(const ProfileReading& copy, const ProfileReading& lastGood);

// A copy left by a start that was cut short (no note that it finished) holds the launch profile
// as that start found it. It never takes the place of a newer whole save:
// - LaunchProfileWhole: the launch profile is whole by its bytes, ends in a line end short of a
//   block's end, holds every entry of the copy and is not older than it: it is the copy with some
//   of the list applied, or a save the game made after that start; the copy is superseded.
// - OlderThanLastGood: the copy was written before a whole last good copy, which a game's end
//   took after it; superseded too.
// - LastGoodUnreadable: the last good copy is there but cannot be read, so which file is the
//   newest whole save waits for a start that can read it.
// - PutBack: the copy goes back in the launch profile's place.
enum class LeftCopyVerdict { PutBack, LaunchProfileWhole, OlderThanLastGood, LastGoodUnreadable };
LeftCopyVerdict JudgeLeftCopy(const ProfileReading& copy, const ProfileReading& launch,
                              const ProfileReading& lastGood);
