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

// What a profile's bytes tell, decoded once: how they are stored, their damage (of the bytes
// alone: never CutShort), how many lines open a section, the entries, where the first zero byte
// (ANSI, UTF-8) or zero character (UTF-16) stands as a byte offset (npos when there is none),
// their length, whether the text ends in a line end (an empty one does), and a fingerprint of
// the bytes themselves, to see that a file is still what was read.
//
// The entries are read as the game and the profile service read a profile, the one definition
// of them that every judgement uses: a line ends at CR, LF or CR LF; blanks are space, tab,
// vertical tab, form feed and Ctrl-Z, and a line of blanks alone is none; a line that
// opens a section ("[" after any blanks, a "]" later on it) is an entry of its own, and every
// other non-blank line after it is an entry of that section, named by its key (the text before
// "=", blanks trimmed) or, without "=", by the whole line. Each entry is a fingerprint of the
// section's name and the key as UTF-16 characters (ANSI text converted from the code page),
// ASCII letters in lower case; sorted, a repeated one as often as it stands.
struct ProfileFacts {
  TextEncoding Encoding = TextEncoding::Ansi;
  ProfileDamage Damage = ProfileDamage::Empty;
  int SectionLines = 0;
  std::vector<uint64_t> Entries;
  size_t FirstZero = std::string_view::npos;
  size_t Size = 0;
  bool EndsInLineEnd = true;
  uint64_t Fingerprint = 0;
};
ProfileFacts FactsOfBytes(std::string_view bytes);

// The entries of a base that a profile built from it lacks (as often as it has fewer of them), by
// the same reading, in the base's order: each named for a message by its section's line and, for
// a key, its own line ("[Net] Name=Player"), at most 80 bytes of UTF-8.
std::vector<std::string> LostEntries(std::string_view baseBytes, const ProfileFacts& built);

// The fingerprint of a file's bytes, as ProfileFacts keeps it.
uint64_t BytesFingerprint(std::string_view bytes);

// The damage in words, for the report ("it is empty (0 bytes)", ...), with the sizes the facts
// tell.
std::string DamageText(ProfileDamage damage, const ProfileFacts& facts);

// The damage for the player's box, in German: "<path> ist beschädigt: ...".
std::string DamageMessage(const std::string& path, ProfileDamage damage, const ProfileFacts& facts);
