// Text as Windows' "W" functions take it. The program holds two kinds of text: its own (file
// names, paths, messages, window texts) in UTF-8, so that every letter of any folder name and
// every umlaut survives on every Windows; and the files' text (the settings list, the profiles'
// sections, keys and values) as bytes of the ANSI code page, exactly as the files hold them.
// Both become UTF-16 only at the call. Windows only.
#pragma once

#include <string>
#include <string_view>

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

std::wstring WideFromAnsi(std::string_view ansi);
// fits, when given, tells whether every character had a place in the code page.
std::string AnsiFromWide(std::wstring_view wide, bool* fits = nullptr);
