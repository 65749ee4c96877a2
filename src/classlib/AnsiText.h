// Text in the system's ANSI code page: conversion of the program's own UTF-8 literals, the
// code page's lead-byte test, and case-insensitive comparison. The Windows build asks the
// system; the native build (tests, fuzzing) treats text as single-byte.
#pragma once

#include <string>
#include <string_view>

// Converts UTF-8 text to the ANSI code page; characters the code page lacks become "?".
std::string ToAnsi(std::string_view utf8);

// True when the byte starts a double-byte character of the ANSI code page.
bool IsLeadByte(unsigned char byte);

// True when both texts are equal ignoring case, as the user's locale compares them.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// True when both texts are equal but for the case of ASCII letters.
bool SameAsciiTextIgnoringCase(std::string_view a, std::string_view b);

// The first byte of the text's last character (a double-byte character counts as one).
char LastCharacter(std::string_view text);

// Steps from position i to the start of the next character.
inline size_t NextCharacter(std::string_view text, size_t i) {
  if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() && text[i + 1] != '\0')
    return i + 2;
  return i + 1;
}
