// Telling a damaged launch profile, judged against the game profile.
#pragma once

#include <string>

#include "IniFile.h"
#include "ProfileDamage.h"

// How a launch profile of these bytes is damaged. A profile without sections is no damage when
// the game profile is there, can be read, and has no sections either (the launch profile is a
// copy of it); a game profile whose section list comes back empty is asked again once it is
// known to open, since the profile service answers "no sections" for a file it cannot read too.
ProfileDamage DamageOfLaunchProfile(std::string_view bytes, const TIniFile& gameProfile);

// The same for the file; a file that is missing, or that cannot be read just now, is None (for
// the report: the launcher itself never judges what it could not read).
ProfileDamage FindDamage(const std::string& profile, const TIniFile& gameProfile);

// How many sections the profile service reads in the file (none when it cannot read it).
int SectionCount(const std::string& profile);

// Whether the file is there and whole by its own bytes (no game profile asked).
bool IsHealthyFile(const std::string& profile);
