// Telling a damaged profile from its bytes: what a power cut or a killed writer leaves behind
// (the game rewrites its profile in place, the profile service rewrites it for every value).
// Judged on the decoded text, so that a profile the game saved in UTF-16 is a profile. Needs no
// Windows API.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ByteOrderMark.h"

// No writer of profiles (the game, the profile service, Notepad) puts a zero byte or character
// into one: a zero is a page a power cut left unwritten, and the game reads only up to the first.
// CutShort is told only against the last good copy (ProfileRules.h): a save whose length a power
// cut left short, every byte before the cut real.
enum class ProfileDamage { None, Empty, OnlyZeroBytes, ZeroBytes, NoSection, CutShort };

// What a profile's bytes tell, decoded once: how they are stored, their damage, how many lines
// open a section and the sections' names (each as a fingerprint of its characters, ASCII letters
// in lower case; sorted, each once), where the first zero byte (ANSI, UTF-8) or zero character
// (UTF-16) stands as a byte offset (npos when there is none), their length, and whether the text
// ends in a line end (an empty one does).
struct ProfileFacts {
  TextEncoding Encoding = TextEncoding::Ansi;
  ProfileDamage Damage = ProfileDamage::Empty;
  int SectionLines = 0;
  std::vector<uint64_t> Sections;
  size_t FirstZero = std::string_view::npos;
  size_t Size = 0;
  bool EndsInLineEnd = true;
};
ProfileFacts FactsOfBytes(std::string_view bytes);

// The damage of a profile file's bytes: empty (a byte order mark alone counts as empty), only
// zero bytes or zero characters, a zero byte or character anywhere, or no line that opens a
// section.
ProfileDamage DamageOfBytes(std::string_view bytes);

// How many lines open a section, in the decoded text.
int CountSectionLines(std::string_view bytes);

// Where the first zero byte (ANSI, UTF-8) or zero character (UTF-16) stands, as a byte offset
// into the file; npos when there is none.
size_t FirstZeroAt(std::string_view bytes);

// The damage in words, for the report ("it is empty (0 bytes)", ...); for zero bytes, where
// they begin in bytes.
std::string DamageText(ProfileDamage damage, std::string_view bytes = {});
std::string DamageText(const ProfileFacts& facts);

// The damage for the player's box, in German: "<path> ist beschädigt: ...".
std::string DamageMessage(const std::string& path, ProfileDamage damage, std::string_view bytes);
std::string DamageMessage(const std::string& path, const ProfileFacts& facts);
