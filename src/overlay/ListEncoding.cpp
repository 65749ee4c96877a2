/*
 * Recognises a byte order mark and gives its length and a name for the encoding.
 */
#include "ListEncoding.h"

ListEncoding DetectListEncoding(std::string_view start) {
  // substr yields only what is there, so an empty or one-byte start matches no mark and ends as
  // Ansi.
  if (start.substr(0, 3) == "\xEF\xBB\xBF")
    return ListEncoding::Utf8;
  if (start.substr(0, 2) == "\xFF\xFE")
    return ListEncoding::Utf16LittleEndian;
  if (start.substr(0, 2) == "\xFE\xFF")
    return ListEncoding::Utf16BigEndian;
  return ListEncoding::Ansi;
}

size_t MarkLength(ListEncoding encoding) {
  switch (encoding) {
  case ListEncoding::Utf8: return 3;
  case ListEncoding::Utf16LittleEndian:
  case ListEncoding::Utf16BigEndian: return 2;
  // Ansi has no mark, so it leaves the switch for the 0 below.
  case ListEncoding::Ansi: break;
  }
  return 0;
}

const char* EncodingName(ListEncoding encoding) {
  switch (encoding) {
  case ListEncoding::Utf8: return "UTF-8 with a byte order mark";
  case ListEncoding::Utf16LittleEndian: return "UTF-16 (little-endian) with a byte order mark";
  case ListEncoding::Utf16BigEndian: return "UTF-16 (big-endian) with a byte order mark";
  case ListEncoding::Ansi: break;
  }
  return "text of the ANSI code page";
}
