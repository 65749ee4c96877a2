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

// The blanks the profile service reads around a name, and drops with a line of nothing else:
// besides space and tab, vertical tab, form feed and Ctrl-Z (the end-of-file mark some old tools
// add).
template <typename Char> std::basic_string_view<Char> Trimmed(std::basic_string_view<Char> text) {
  const Char blanks[] = {Char(' '), Char('\t'), Char('\v'), Char('\f'), Char('\x1a'), Char(0)};
  size_t first = text.find_first_not_of(blanks);
  if (first == text.npos)
    return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Each entry of a text in UTF-16 units or UTF-8 (see ProfileFacts), in the text's order:
// found(opensSection, name, line) with the section's name for a line that opens one, else the
// key (the line itself trimmed comes too). toUtf8 makes a line of ANSI text UTF-8 when it holds
// more than ASCII. Returns how many lines open a section.
template <typename Char, typename ToUtf8, typename Found>
int ForEachEntry(std::basic_string_view<Char> text, ToUtf8 toUtf8, Found found) {
  const Char lineEnds[] = {Char('\r'), Char('\n'), Char(0)};
  int sections = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find_first_of(lineEnds, start), text.size());
    auto line = toUtf8(Trimmed(text.substr(start, end - start)));
    start = end + 1;
    if (line.empty())
      continue;
    size_t close = line.find(Char(']'));
    if (line[0] == '[' && close != line.npos) {
      ++sections;
      found(true, line.substr(1, close - 1), line);
    } else if (sections > 0)
      found(false, Trimmed(line.substr(0, line.find(Char('=')))), line);
  }
  return sections;
}

// The fingerprints of the entries, one by one (see ProfileFacts).
class EntryPrints {
public:
  template <typename View> uint64_t Of(bool opensSection, View name) {
    if (opensSection) {
      Section = Fingerprinter();
      AddName(name, Section);
      return Section.Value();
    }
    Fingerprinter entry = Section;
    entry.Add(KeySeparator);
    AddName(name, entry);
    return entry.Value();
  }

private:
  Fingerprinter Section;
};

template <typename Char, typename ToUtf8>
void ReadEntries(std::basic_string_view<Char> text, ToUtf8 toUtf8, ProfileFacts& facts) {
  EntryPrints prints;
  facts.SectionLines = ForEachEntry(text, toUtf8, [&](bool opens, auto name, auto) {
    facts.Entries.push_back(prints.Of(opens, name));
  });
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

// The profile's bytes decoded by their encoding, handed to use(text, zeroAt, toUtf8): zeroAt
// turns a position in the text into a byte offset, toUtf8 a line of the text into UTF-8 or
// UTF-16 units (a line of ANSI text beyond ASCII converted from the code page).
template <typename Use> void Decoded(std::string_view bytes, TextEncoding encoding, Use use) {
  size_t mark = MarkLength(encoding);
  if (IsUtf16(encoding)) {
    std::wstring units = Utf16Units(bytes, encoding);
    use(
        std::wstring_view(units), [&](size_t unit) { return mark + 2 * unit; },
        [](std::wstring_view line) { return line; });
    return;
  }
  bool ansi = encoding == TextEncoding::Ansi; // else UTF-8: brackets, "=", line ends alike
  std::string converted;
  use(
      bytes.substr(mark), [&](size_t at) { return mark + at; },
      [&](std::string_view line) {
        if (!ansi || IsAscii(line))
          return line;
        converted = AnsiToUtf8(line); // a double-byte character may hold "]" as its second
        return std::string_view(converted);
      });
}

std::string Utf8Of(std::string_view utf8) { return std::string(utf8); }
std::string Utf8Of(std::wstring_view units) {
  std::string text;
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t point = uint32_t(units[i]) & 0xFFFF;
    if (point >= 0xD800 && point < 0xDC00 && i + 1 < units.size())
      point = 0x10000 + ((point - 0xD800) << 10) + ((uint32_t(units[++i]) & 0xFFFF) - 0xDC00);
    if (point < 0x80) {
      text += char(point);
      continue;
    }
    int rest = point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
    text += char(((0xFF00 >> (rest + 1)) & 0xFF) | (point >> (6 * rest)));
    while (rest-- > 0)
      text += char(0x80 | ((point >> (6 * rest)) & 0x3F));
  }
  return text;
}

// A line as a message shows it: at most 80 bytes, never cut inside a character.
std::string Shortened(std::string line) {
  if (line.size() <= 80)
    return line;
  size_t cut = 77;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
    --cut;
  return line.substr(0, cut) + "...";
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
  Decoded(bytes, facts.Encoding,
          [&](auto text, auto zeroAt, auto toUtf8) { FactsOfText(text, zeroAt, toUtf8, facts); });
  if (!bytes.empty() && bytes.find_first_not_of('\0') == std::string_view::npos)
    facts.Damage = ProfileDamage::OnlyZeroBytes; // zeros read as no mark, or as UTF-16
  return facts;
}

std::vector<std::string> LostEntries(std::string_view baseBytes, const ProfileFacts& built) {
  std::vector<std::string> lost;
  std::vector<bool> matched(built.Entries.size());
  Decoded(baseBytes, DetectEncoding(baseBytes), [&](auto text, auto, auto toUtf8) {
    EntryPrints prints;
    std::string section;
    using Char = typename decltype(text)::value_type;
    ForEachEntry(text.substr(0, text.find(Char(0))), toUtf8, [&](bool opens, auto name, auto line) {
      uint64_t print = prints.Of(opens, name);
      if (opens)
        section = Utf8Of(line);
      auto at = std::lower_bound(built.Entries.begin(), built.Entries.end(), print);
      size_t i = at - built.Entries.begin();
      while (i < matched.size() && built.Entries[i] == print && matched[i])
        ++i;
      if (i < matched.size() && built.Entries[i] == print)
        matched[i] = true;
      else
        lost.push_back(Shortened(opens ? section : section + " " + Utf8Of(line)));
    });
  });
  return lost;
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
