// How the settings list is stored: plain text of the ANSI code page (what the launcher has always
// read), or text with a byte order mark, as Notepad saves "UTF-8 with BOM" and "Unicode". Needs
// no Windows API.
#pragma once

#include <cstddef>
#include <string_view>

enum class ListEncoding { Ansi, Utf8, Utf16LittleEndian, Utf16BigEndian };

// The encoding the start of the file shows (at least its first three bytes, when it has them).
ListEncoding DetectListEncoding(std::string_view start);

// The length of the byte order mark of that encoding (0 for ANSI text).
size_t MarkLength(ListEncoding encoding);

// The encoding in words, for the checker ("UTF-8 with a byte order mark", ...).
const char* EncodingName(ListEncoding encoding);
