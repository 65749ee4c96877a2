// Telling a damaged launch profile: what a power cut or a killed writer can leave behind.
#pragma once

#include <string>

#include "IniFile.h"

enum class ProfileDamage { None, Empty, OnlyZeroBytes, NoSection };

// How the profile file is damaged, judged against the game profile: only where the game profile
// has sections (a copy of one without sections has none either). A file that is missing, or that
// cannot be opened or read just now, is None: only what is known damaged is ever set aside.
ProfileDamage FindDamage(const std::string& profile, const TIniFile& gameProfile);

// The damage in words, for the report ("it is empty (0 bytes)", ...).
std::string DamageText(ProfileDamage damage);
