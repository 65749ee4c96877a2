/*
 * Scans a line left to right by index: blanks are skipped, then the quoted or the bare reader
 * takes one field and returns the index where scanning resumes, which lies past what it consumed.
 */
#include "SplitFields.h"

#include <string>

#include "AnsiText.h"

namespace {

bool IsBlank(char c) {
  auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

size_t SkipBlanks(std::string_view line, size_t i) {
  while (i < line.size() && IsBlank(line[i]))
    ++i;
  return i;
}

// Reads the quoted field whose opening quote is at i; returns where scanning goes on.
size_t ReadQuoted(std::string_view line, size_t i, std::string& field) {
  ++i;
  while (i < line.size()) {
    if (line[i] == '"') {
      if (i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        i += 2;
        continue;
      }
      // No blank is needed after the closing quote: "a"b gives two fields, a and b.
      return i + 1;
    }
    size_t next = NextCharacter(line, i);
    field.append(line.substr(i, next - i));
    i = next;
  }
  return i;
}

size_t ReadBare(std::string_view line, size_t i, std::string& field) {
  size_t start = i;
  while (i < line.size() && !IsBlank(line[i]))
    i = NextCharacter(line, i);
  field.assign(line.substr(start, i - start));
  return i;
}

} // namespace

void SplitFields(TStringList& fields, std::string_view line) {
  fields.Clear();
  // With no zero byte, find returns npos and substr keeps the whole line.
  line = line.substr(0, line.find('\0'));
  size_t i = SkipBlanks(line, 0);
  while (i < line.size()) {
    std::string field;
    i = line[i] == '"' ? ReadQuoted(line, i, field) : ReadBare(line, i, field);
    fields.Add(std::move(field));
    i = SkipBlanks(line, i);
  }
}
