// Telling a damaged profile from its bytes: what a power cut or a killed writer leaves behind
// (the game rewrites its profile in place, the profile service rewrites it for every value).
// Judged on the decoded text, so that a profile the game saved in UTF-16 is a profile. Needs no
// Windows API.
#pragma once

#include <string>
#include <string_view>

enum class ProfileDamage { None, Empty, OnlyZeroBytes, NoSection };

// The damage of a profile file's bytes: empty (a byte order mark alone counts as empty), only
// zero bytes or zero characters, or no line that opens a section.
ProfileDamage DamageOfBytes(std::string_view bytes);

// The damage in words, for the report ("it is empty (0 bytes)", ...).
std::string DamageText(ProfileDamage damage);
