// Telling a damaged launch profile, and which copy may become the last good copy.
#pragma once

#include <string>

#include "OverlayFiles.h"
#include "ProfileDamage.h"

// How a launch profile of these bytes is damaged. A profile without sections is no damage when
// there is no whole last good copy and the game profile reads without sections the same way
// (the launch profile is a copy of it); every other damage is damage whatever the game profile
// holds.
ProfileDamage DamageOfLaunchProfile(std::string_view bytes, const OverlayFiles& files);

// The same for the file; a file that is missing, or that cannot be read just now, is None (for
// the report: the launcher itself never judges what it could not read).
ProfileDamage FindDamage(const std::string& profile, const OverlayFiles& files);

// The damage of the file by its own bytes; None when it is missing or cannot be read.
ProfileDamage DamageOfFile(const std::string& path);

// How many sections the profile service reads in the file (none when it cannot read it).
int SectionCount(const std::string& profile);

// Whether the file is there and whole by its own bytes.
bool IsHealthyFile(const std::string& profile);

// Whether a copy may take the place of the last good copy: it is whole by its bytes, and it does
// not hold far fewer sections than a whole last good copy (fewer than half of 4 or more), as a
// save cut short at a line end does. Otherwise the older copy is the better one to keep.
enum class LastGoodVerdict { Replaces, Damaged, FarShorter };
LastGoodVerdict JudgeForLastGood(const std::string& copy, const OverlayFiles& files);

// How many lines of the file open a section (none when it cannot be read): the count the last
// good copy is judged by.
int SectionLinesOfFile(const std::string& path);

// Whether a profile of this many sections is far shorter than one of that many.
bool IsFarShorter(int sections, int thanSections);
