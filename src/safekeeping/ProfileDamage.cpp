#include "ProfileDamage.h"

#include <algorithm>
#include <type_traits>

#include "ByteOrderMark.h"

namespace {

// A section's name as it is compared: a fingerprint (FNV-1a) of its characters, ASCII letters in
// lower case, so that an ANSI name and the same name in UTF-16 match.
template <typename Char> uint64_t NameFingerprint(std::basic_string_view<Char> name) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (Char c : name) {
    uint32_t unit = std::make_unsigned_t<Char>(c);
    hash ^= unit >= 'A' && unit <= 'Z' ? unit - 'A' + 'a' : unit;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// The lines that open a section: "[" after any blanks, and a "]" later on the same line; the name
// stands between them.
template <typename Char> void ReadSections(std::basic_string_view<Char> text, ProfileFacts& facts) {
  const Char blanks[] = {Char(' '), Char('\t'), Char('\r'), Char(0)};
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find(Char('\n'), start), text.size());
    std::basic_string_view<Char> line = text.substr(start, end - start);
    size_t first = line.find_first_not_of(blanks);
    size_t close = first == line.npos ? line.npos : line.find(Char(']'), first);
    if (close != line.npos && line[first] == Char('[')) {
      ++facts.SectionLines;
      facts.Sections.push_back(NameFingerprint(line.substr(first + 1, close - first - 1)));
    }
    start = end + 1;
  }
}

// The facts of a decoded text; zeroAt turns a position in the text into a byte offset.
template <typename Char, typename ZeroAt>
void FactsOfText(std::basic_string_view<Char> text, ZeroAt zeroAt, ProfileFacts& facts) {
  size_t zero = text.find(Char(0));
  facts.FirstZero = zero == text.npos ? std::string_view::npos : zeroAt(zero);
  ReadSections(text, facts);
  std::sort(facts.Sections.begin(), facts.Sections.end());
  facts.Sections.erase(std::unique(facts.Sections.begin(), facts.Sections.end()),
                       facts.Sections.end());
  facts.EndsInLineEnd = text.empty() || text.back() == Char('\n') || text.back() == Char('\r');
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
  case ProfileDamage::CutShort:
    return "it ends after " + std::to_string(facts.Size) + " bytes " +
           (facts.EndsInLineEnd ? std::string("at the end of a 4 KB block")
                                : std::string("in the middle of a line")) +
           " and lacks sections of the last good copy, as a save cut short leaves it";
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
  case ProfileDamage::CutShort:
    what = "die Datei endet nach " + std::to_string(facts.Size) + " Bytes " +
           (facts.EndsInLineEnd ? "am Ende eines 4-KB-Blocks" : "mitten in einer Zeile") +
           ", und ihr fehlen Abschnitte der letzten guten Kopie";
    break;
  case ProfileDamage::None: break;
  }
  return path + " ist beschädigt: " + what;
}
