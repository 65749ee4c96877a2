/*
 * Recognises how a text file is stored from its first bytes and turns UTF-16 bytes into code
 * units. The encoding DetectEncoding returns is what the other functions take. A start without a
 * known mark counts as ANSI text, an empty one too.
 */
#include "ByteOrderMark.h"

#include <algorithm>

TextEncoding DetectEncoding(std::string_view start) {
  if (start.substr(0, 3) == "\xEF\xBB\xBF")
    return TextEncoding::Utf8;
  if (start.substr(0, 2) == "\xFF\xFE")
    return TextEncoding::Utf16LittleEndian;
  if (start.substr(0, 2) == "\xFE\xFF")
    return TextEncoding::Utf16BigEndian;
  return TextEncoding::Ansi;
}

bool IsUtf16(TextEncoding encoding) {
  return encoding == TextEncoding::Utf16LittleEndian || encoding == TextEncoding::Utf16BigEndian;
}

size_t MarkLength(TextEncoding encoding) {
  switch (encoding) {
  case TextEncoding::Utf8: return 3;
  case TextEncoding::Utf16LittleEndian:
  case TextEncoding::Utf16BigEndian: return 2;
  case TextEncoding::Ansi: break;
  }
  return 0;
}

std::wstring Utf16Units(std::string_view bytes, TextEncoding encoding) {
  // The mark's length is dropped without looking at the bytes, so they must still begin with it;
  // the minimum covers a text shorter than the mark.
  bytes.remove_prefix(std::min(bytes.size(), MarkLength(encoding)));
  std::wstring units(bytes.size() / 2, L'\0');
  bool big = encoding == TextEncoding::Utf16BigEndian;
  for (size_t i = 0; i < units.size(); ++i) {
    // Bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian. The casts keep a
    // byte such as 0xE9 from being sign-extended.
    auto high = static_cast<unsigned char>(bytes[2 * i + (big ? 0 : 1)]);
    auto low = static_cast<unsigned char>(bytes[2 * i + (big ? 1 : 0)]);
    units[i] = wchar_t(high << 8 | low);
  }
  return units;
}

const char* EncodingName(TextEncoding encoding) {
  switch (encoding) {
  case TextEncoding::Utf8: return "UTF-8 with a byte order mark";
  case TextEncoding::Utf16LittleEndian: return "UTF-16 (little-endian) with a byte order mark";
  case TextEncoding::Utf16BigEndian: return "UTF-16 (big-endian) with a byte order mark";
  case TextEncoding::Ansi: break;
  }
  return "text of the ANSI code page";
}
