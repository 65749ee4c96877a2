// Native build: text stays as it is written (UTF-8 literals print correctly on a terminal)
// and every byte is one character.
#include <string>

#include "AnsiText.h"

std::string AnsiToUtf8(std::string_view ansi) { return std::string(ansi); }

std::string Utf8ToAnsi(std::string_view utf8, bool* fits) {
  if (fits)
    *fits = true;
  return std::string(utf8);
}

bool IsLeadByte(unsigned char) { return false; }

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  return SameAsciiTextIgnoringCase(a, b);
}
