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

// UTF-8 text as the game saves it in UTF-16 (little-endian, with a byte order mark).
inline std::string Utf8AsUtf16(const std::string& utf8) {
  std::string bytes = "\xFF\xFE";
  auto unit = [&](unsigned value) { bytes += std::string{char(value & 0xFF), char(value >> 8)}; };
  for (size_t i = 0; i < utf8.size();) {
    unsigned char lead = utf8[i];
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    unsigned point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length; ++k)
      point = point << 6 | (utf8[i + k] & 0x3F);
    if (point >= 0x10000) {
      unit(0xD800 + ((point - 0x10000) >> 10));
      unit(0xDC00 + ((point - 0x10000) & 0x3FF));
    } else
      unit(point);
    i += length;
  }
  return bytes;
}
