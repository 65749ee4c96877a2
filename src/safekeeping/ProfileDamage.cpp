#include "ProfileDamage.h"

#include <algorithm>

#include "ByteOrderMark.h"

namespace {

// The lines that open a section: "[" after any blanks, and a "]" later on the same line.
template <typename Char> int SectionLines(std::basic_string_view<Char> text) {
  const Char blanks[] = {Char(' '), Char('\t'), Char('\r'), Char(0)};
  int count = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find(Char('\n'), start), text.size());
    std::basic_string_view<Char> line = text.substr(start, end - start);
    size_t first = line.find_first_not_of(blanks);
    if (first != line.npos && line[first] == Char('[') && line.find(Char(']'), first) != line.npos)
      ++count;
    start = end + 1;
  }
  return count;
}

// The facts of a decoded text; zeroAt turns a position in the text into a byte offset.
template <typename Char, typename ZeroAt>
void FactsOfText(std::basic_string_view<Char> text, ZeroAt zeroAt, ProfileFacts& facts) {
  size_t zero = text.find(Char(0));
  facts.FirstZero = zero == text.npos ? std::string_view::npos : zeroAt(zero);
  facts.SectionLines = SectionLines(text);
  if (text.empty())
    facts.Damage = ProfileDamage::Empty;
  else if (text.find_first_not_of(Char(0)) == text.npos)
    facts.Damage = ProfileDamage::OnlyZeroBytes;
  else if (zero != text.npos)
    facts.Damage = ProfileDamage::ZeroBytes;
  else
    facts.Damage = facts.SectionLines > 0 ? ProfileDamage::None : ProfileDamage::NoSection;
}

} // namespace

ProfileFacts FactsOfBytes(std::string_view bytes) {
  ProfileFacts facts;
  facts.Size = bytes.size();
  facts.Encoding = DetectEncoding(bytes);
  size_t mark = MarkLength(facts.Encoding);
  if (IsUtf16(facts.Encoding)) {
    std::wstring units = Utf16Units(bytes, facts.Encoding);
    FactsOfText(
        std::wstring_view(units), [&](size_t unit) { return mark + 2 * unit; }, facts);
  } else { // ANSI, or UTF-8, whose brackets and line ends are the same bytes
    FactsOfText(
        bytes.substr(mark), [&](size_t at) { return mark + at; }, facts);
  }
  if (!bytes.empty() && bytes.find_first_not_of('\0') == std::string_view::npos)
    facts.Damage = ProfileDamage::OnlyZeroBytes; // zeros read as no mark, or as UTF-16
  return facts;
}

ProfileDamage DamageOfBytes(std::string_view bytes) { return FactsOfBytes(bytes).Damage; }

int CountSectionLines(std::string_view bytes) { return FactsOfBytes(bytes).SectionLines; }

size_t FirstZeroAt(std::string_view bytes) { return FactsOfBytes(bytes).FirstZero; }

std::string DamageText(ProfileDamage damage, std::string_view bytes) {
  ProfileFacts facts = FactsOfBytes(bytes);
  facts.Damage = damage;
  return DamageText(facts);
}

std::string DamageText(const ProfileFacts& facts) {
  switch (facts.Damage) {
  case ProfileDamage::Empty: return "it is empty (0 bytes)";
  case ProfileDamage::OnlyZeroBytes: return "it holds only zero bytes";
  case ProfileDamage::ZeroBytes:
    return "it holds zero bytes from byte " + std::to_string(facts.FirstZero) + " of " +
           std::to_string(facts.Size) + " on, as a save cut short by a power cut leaves it";
  case ProfileDamage::NoSection: return "it has no section at all";
  case ProfileDamage::None: break;
  }
  return "";
}

std::string DamageMessage(const std::string& path, ProfileDamage damage, std::string_view bytes) {
  ProfileFacts facts = FactsOfBytes(bytes);
  facts.Damage = damage;
  return DamageMessage(path, facts);
}

std::string DamageMessage(const std::string& path, const ProfileFacts& facts) {
  std::string what;
  switch (facts.Damage) {
  case ProfileDamage::Empty: what = "die Datei ist leer"; break;
  case ProfileDamage::OnlyZeroBytes: what = "die Datei enthält nur Nullbytes"; break;
  case ProfileDamage::ZeroBytes:
    what = "ab Byte " + std::to_string(facts.FirstZero) + " enthält die Datei Nullbytes";
    break;
  case ProfileDamage::NoSection: what = "die Datei hat keinen Abschnitt"; break;
  case ProfileDamage::None: break;
  }
  return path + " ist beschädigt: " + what;
}
