/*
 * Judges a profile in stages: no bytes, zero bytes only, then, once the byte order mark has told
 * the encoding, whether some line opens a section. The templates put narrow and UTF-16 text
 * through the same checks.
 */
#include "ProfileDamage.h"

#include <algorithm>

#include "ByteOrderMark.h"

namespace {

// A line that opens a section: "[" after any blanks, and a "]" later on it.
template <typename Char> bool HasSectionLine(std::basic_string_view<Char> text) {
  const Char blanks[] = {Char(' '), Char('\t'), Char('\r'), Char(0)};
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find(Char('\n'), start), text.size());
    // The line feed is not among the blanks, so the search cannot run into the next line. In "
    // \n[a]" first and end are both 1, which rejects the blank line; the next round starts at 2
    // and finds the section.
    size_t first = text.find_first_not_of(blanks, start);
    if (first < end && text[first] == Char('[') && text.find(Char(']'), first) < end)
      return true;
    start = end + 1;
  }
  return false;
}

template <typename Char> ProfileDamage DamageOfText(std::basic_string_view<Char> text) {
  if (text.empty())
    return ProfileDamage::Empty;
  // Catches zero characters behind a byte order mark, which the check on the raw bytes lets
  // through.
  if (text.find_first_not_of(Char(0)) == std::basic_string_view<Char>::npos)
    return ProfileDamage::OnlyZeroBytes;
  return HasSectionLine(text) ? ProfileDamage::None : ProfileDamage::NoSection;
}

} // namespace

ProfileDamage DamageOfBytes(std::string_view bytes) {
  if (bytes.empty())
    return ProfileDamage::Empty;
  if (bytes.find_first_not_of('\0') == std::string_view::npos)
    return ProfileDamage::OnlyZeroBytes;
  TextEncoding encoding = DetectEncoding(bytes);
  if (IsUtf16(encoding)) {
    std::wstring units = Utf16Units(bytes, encoding);
    return DamageOfText(std::wstring_view(units));
  }
  // ANSI, or UTF-8, whose brackets and line ends are the same bytes.
  return DamageOfText(bytes.substr(MarkLength(encoding)));
}

std::string DamageText(ProfileDamage damage) {
  switch (damage) {
  case ProfileDamage::Empty: return "it is empty (0 bytes)";
  case ProfileDamage::OnlyZeroBytes: return "it holds only zero bytes";
  case ProfileDamage::NoSection: return "it has no section at all";
  case ProfileDamage::None: break;
  }
  return "";
}
