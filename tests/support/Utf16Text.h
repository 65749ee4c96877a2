// Profile bytes as the game saves them in UTF-16, for tests that need no Windows API.
#pragma once

#include <string>

// A profile of ASCII text as the game saves it in UTF-16 (little-endian, with a byte order mark).
inline std::string AsciiAsUtf16(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (char c : ascii)
    bytes += std::string{c, '\0'};
  return bytes;
}
