#include "ProfileDamage.h"

#include <algorithm>
#include <climits>

#include "ByteOrderMark.h"

namespace {

// The lines that open a section: "[" after any blanks, and a "]" later on it; counting stops at
// `enough`.
template <typename Char> int SectionLines(std::basic_string_view<Char> text, int enough) {
  const Char blanks[] = {Char(' '), Char('\t'), Char('\r'), Char(0)};
  int count = 0;
  for (size_t start = 0; start < text.size() && count < enough;) {
    size_t end = std::min(text.find(Char('\n'), start), text.size());
    size_t first = text.find_first_not_of(blanks, start);
    if (first < end && text[first] == Char('[') && text.find(Char(']'), first) < end)
      ++count;
    start = end + 1;
  }
  return count;
}

template <typename Char> bool HasSectionLine(std::basic_string_view<Char> text) {
  return SectionLines(text, 1) > 0;
}

template <typename Char> ProfileDamage DamageOfText(std::basic_string_view<Char> text) {
  if (text.empty())
    return ProfileDamage::Empty;
  if (text.find_first_not_of(Char(0)) == std::basic_string_view<Char>::npos)
    return ProfileDamage::OnlyZeroBytes;
  if (text.find(Char(0)) != std::basic_string_view<Char>::npos)
    return ProfileDamage::ZeroBytes;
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

int CountSectionLines(std::string_view bytes) {
  TextEncoding encoding = DetectEncoding(bytes);
  if (IsUtf16(encoding)) {
    std::wstring units = Utf16Units(bytes, encoding);
    return SectionLines(std::wstring_view(units), INT_MAX);
  }
  return SectionLines(bytes.substr(MarkLength(encoding)), INT_MAX);
}

size_t FirstZeroAt(std::string_view bytes) {
  TextEncoding encoding = DetectEncoding(bytes);
  if (!IsUtf16(encoding))
    return bytes.find('\0');
  std::wstring units = Utf16Units(bytes, encoding);
  size_t unit = units.find(L'\0');
  return unit == std::wstring::npos ? std::string_view::npos : MarkLength(encoding) + 2 * unit;
}

std::string DamageText(ProfileDamage damage, std::string_view bytes) {
  switch (damage) {
  case ProfileDamage::Empty: return "it is empty (0 bytes)";
  case ProfileDamage::OnlyZeroBytes: return "it holds only zero bytes";
  case ProfileDamage::ZeroBytes:
    return "it holds zero bytes from byte " + std::to_string(FirstZeroAt(bytes)) + " of " +
           std::to_string(bytes.size()) + " on, as a save cut short by a power cut leaves it";
  case ProfileDamage::NoSection: return "it has no section at all";
  case ProfileDamage::None: break;
  }
  return "";
}

std::string DamageMessage(const std::string& path, ProfileDamage damage, std::string_view bytes) {
  std::string what;
  switch (damage) {
  case ProfileDamage::Empty: what = "die Datei ist leer"; break;
  case ProfileDamage::OnlyZeroBytes: what = "die Datei enthält nur Nullbytes"; break;
  case ProfileDamage::ZeroBytes:
    what = "ab Byte " + std::to_string(FirstZeroAt(bytes)) + " enthält die Datei Nullbytes";
    break;
  case ProfileDamage::NoSection: what = "die Datei hat keinen Abschnitt"; break;
  case ProfileDamage::None: break;
  }
  return path + " ist beschädigt: " + what;
}
