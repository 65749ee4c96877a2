// A profile's bytes decoded once into the facts every judgement of it needs: its damage, its
// entries by section and key, its length and ending, and a fingerprint of the bytes.
#include "ProfileDamage.h"

#include <algorithm>
#include <type_traits>

#include "AnsiText.h"
#include "ByteOrderMark.h"

namespace {

// FNV-1a, one UTF-16 unit (or byte) at a time.
class Fingerprinter {
public:
  void Add(uint32_t unit) {
    Hash ^= unit;
    Hash *= 0x100000001b3ull;
  }
  // A name's character, ASCII letters in lower case.
  void AddLetter(uint32_t unit) { Add(unit >= 'A' && unit <= 'Z' ? unit - 'A' + 'a' : unit); }
  uint64_t Value() const { return Hash; }

private:
  uint64_t Hash = 0xcbf29ce484222325ull;
};

// Between a section's name and a key: no UTF-16 unit has this value.
constexpr uint32_t KeySeparator = 0x10000;

// UTF-8 as UTF-16 units; a byte that starts no valid sequence stands for itself.
void AddUtf8(std::string_view text, Fingerprinter& print) {
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = text[i];
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    uint32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    bool valid = lead < 0x80 || (lead >= 0xC0 && i + length <= text.size());
    for (size_t k = 1; valid && k < length; ++k) {
      valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
      point = point << 6 | (text[i + k] & 0x3F);
    }
    if (!valid) {
      print.AddLetter(lead);
      ++i;
      continue;
    }
    if (point >= 0x10000) {
      print.Add(0xD800 + ((point - 0x10000) >> 10));
      print.Add(0xDC00 + ((point - 0x10000) & 0x3FF));
    } else
      print.AddLetter(point);
    i += length;
  }
}

void AddName(std::wstring_view name, Fingerprinter& print) {
  for (wchar_t unit : name)
    print.AddLetter(uint32_t(unit) & 0xFFFF);
}
void AddName(std::string_view utf8, Fingerprinter& print) { AddUtf8(utf8, print); }

template <typename Char> std::basic_string_view<Char> Trimmed(std::basic_string_view<Char> text) {
  const Char blanks[] = {Char(' '), Char('\t'), Char(0)};
  size_t first = text.find_first_not_of(blanks);
  if (first == text.npos)
    return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The entries of a text in UTF-16 units or UTF-8 (see ProfileFacts). toUtf8 makes a line of ANSI
// text UTF-8 when it holds more than ASCII.
template <typename Char, typename ToUtf8>
void ReadEntries(std::basic_string_view<Char> text, ToUtf8 toUtf8, ProfileFacts& facts) {
  const Char lineEnds[] = {Char('\r'), Char('\n'), Char(0)};
  Fingerprinter section;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find_first_of(lineEnds, start), text.size());
    auto line = toUtf8(Trimmed(text.substr(start, end - start)));
    start = end + 1;
    if (line.empty())
      continue;
    size_t close = line.find(Char(']'));
    if (line[0] == '[' && close != line.npos) {
      ++facts.SectionLines;
      section = Fingerprinter();
      AddName(line.substr(1, close - 1), section);
      facts.Entries.push_back(section.Value());
    } else if (facts.SectionLines > 0) {
      Fingerprinter entry = section;
      entry.Add(KeySeparator);
      AddName(Trimmed(line.substr(0, line.find(Char('=')))), entry);
      facts.Entries.push_back(entry.Value());
    }
  }
  std::sort(facts.Entries.begin(), facts.Entries.end());
}

// The facts of a decoded text; zeroAt turns a position in the text into a byte offset.
template <typename Char, typename ZeroAt, typename ToUtf8>
void FactsOfText(std::basic_string_view<Char> text, ZeroAt zeroAt, ToUtf8 toUtf8,
                 ProfileFacts& facts) {
  size_t zero = text.find(Char(0));
  facts.FirstZero = zero == text.npos ? std::string_view::npos : zeroAt(zero);
  ReadEntries(text.substr(0, zero), toUtf8, facts);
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

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

} // namespace

uint64_t BytesFingerprint(std::string_view bytes) {
  Fingerprinter print;
  for (char byte : bytes)
    print.Add(static_cast<unsigned char>(byte));
  return print.Value();
}

ProfileFacts FactsOfBytes(std::string_view bytes) {
  ProfileFacts facts;
  facts.Size = bytes.size();
  facts.Fingerprint = BytesFingerprint(bytes);
  facts.Encoding = DetectEncoding(bytes);
  size_t mark = MarkLength(facts.Encoding);
  if (IsUtf16(facts.Encoding)) {
    std::wstring units = Utf16Units(bytes, facts.Encoding);
    FactsOfText(
        std::wstring_view(units), [&](size_t unit) { return mark + 2 * unit; },
        [](std::wstring_view line) { return line; }, facts);
  } else { // ANSI, or UTF-8, whose brackets, "=" and line ends are the same bytes
    bool ansi = facts.Encoding == TextEncoding::Ansi;
    std::string converted;
    FactsOfText(
        bytes.substr(mark), [&](size_t at) { return mark + at; },
        [&](std::string_view line) {
          if (!ansi || IsAscii(line))
            return line;
          converted = AnsiToUtf8(line); // a double-byte character may hold "]" as its second
          return std::string_view(converted);
        },
        facts);
  }
  if (!bytes.empty() && bytes.find_first_not_of('\0') == std::string_view::npos)
    facts.Damage = ProfileDamage::OnlyZeroBytes; // zeros read as no mark, or as UTF-16
  return facts;
}

std::string DamageMessage(const std::string& path, ProfileDamage damage,
                          const ProfileFacts& facts) {
  std::string what;
  switch (damage) {
  case ProfileDamage::Empty: what = "die Datei ist leer"; break;
  case ProfileDamage::OnlyZeroBytes: what = "die Datei enthält nur Nullbytes"; break;
  case ProfileDamage::ZeroBytes:
    what = "ab Byte " + std::to_string(facts.FirstZero) + " enthält die Datei Nullbytes";
    break;
  case ProfileDamage::NoSection: what = "die Datei hat keinen Abschnitt"; break;
  case ProfileDamage::CutShort:
    what = "die Datei endet nach " + std::to_string(facts.Size) + " Bytes " +
           (facts.EndsInLineEnd ? "am Ende eines 4-KB-Blocks" : "mitten in einer Zeile") +
           ", und ihr fehlen Einträge der letzten guten Kopie";
    break;
  case ProfileDamage::None: break;
  }
  return path + " ist beschädigt: " + what;
}
