// Telling a damaged launch profile, judged against the game profile.
#pragma once

#include <string>

#include "IniFile.h"
#include "ProfileDamage.h"

// How the profile file is damaged: only where the game profile has sections (a copy of one
// without sections has none either). A file that is missing, or that cannot be opened or read
// just now, is None: only what is known damaged is ever set aside.
ProfileDamage FindDamage(const std::string& profile, const TIniFile& gameProfile);

// Whether the file is there and whole by its own bytes (no game profile asked).
bool IsHealthyFile(const std::string& profile);
