// Text in the system's ANSI code page: the text of the settings list and the profiles. The
// code page's lead-byte test, case-insensitive comparison, and conversion to and from the
// UTF-8 the program holds its own texts in (file names, messages). The Windows build asks the
// system; the native build (tests, fuzzing) treats text as single-byte and converts nothing.
#pragma once

#include <string>
#include <string_view>

// The ANSI text in UTF-8, for showing it beside the program's own texts.
std::string AnsiToUtf8(std::string_view ansi);

// The UTF-8 text in the ANSI code page; characters the code page lacks become what the system's
// conversion makes of them ("?" or a look-alike). fits, when given, tells whether every
// character had a place in the code page.
std::string Utf8ToAnsi(std::string_view utf8, bool* fits = nullptr);

// True when the byte starts a double-byte character of the ANSI code page.
bool IsLeadByte(unsigned char byte);

// True when both texts are equal ignoring case, as the user's locale compares them.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// True when both texts are equal but for the case of ASCII letters.
bool SameAsciiTextIgnoringCase(std::string_view a, std::string_view b);

// Steps from position i to the start of the next character.
inline size_t NextCharacter(std::string_view text, size_t i) {
  if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() && text[i + 1] != '\0')
    return i + 2;
  return i + 1;
}
