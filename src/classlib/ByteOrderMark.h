// How a text file is stored, as its byte order mark tells: plain text of the ANSI code page (no
// mark), or UTF-8 or UTF-16 with a mark, as Notepad saves "UTF-8 with BOM" and "Unicode" and as
// the game saves its profile once a value holds a letter beyond Latin-1. The settings list and
// the damage check of the profiles read marks through this one place. Needs no Windows API.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class TextEncoding { Ansi, Utf8, Utf16LittleEndian, Utf16BigEndian };

// The encoding the start of the file shows (at least its first three bytes, when it has them).
TextEncoding DetectEncoding(std::string_view start);

// Whether the encoding is one of the two UTF-16 byte orders.
bool IsUtf16(TextEncoding encoding);

// The length of the byte order mark of that encoding (0 for ANSI text).
size_t MarkLength(TextEncoding encoding);

// The UTF-16 code units of a file's bytes in one of the UTF-16 encodings, without the mark, one
// unit a character of the string (as Windows holds wide text); an odd last byte is dropped.
std::wstring Utf16Units(std::string_view bytes, TextEncoding encoding);

// The encoding in words, for the checker ("UTF-8 with a byte order mark", ...).
const char* EncodingName(TextEncoding encoding);
