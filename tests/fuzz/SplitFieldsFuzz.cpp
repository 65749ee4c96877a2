// Fuzzes field splitting. Properties, beyond not crashing:
// - quoting each field (doubling its quotes) and joining with spaces splits back into the same
//   fields (the input, cut at zero bytes, is the list of fields);
// - a line without double quotes gives exactly its runs of non-blank characters up to its first
//   zero byte: no field empty, none holding a blank.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "SplitFields.h"

namespace {

std::vector<std::string> Fields(const TStringList& list) {
  std::vector<std::string> fields;
  for (int i = 0; i < list.Count(); ++i)
    fields.push_back(list.Get(i));
  return fields;
}

std::string Quoted(const std::string& field) {
  std::string quoted = "\"";
  for (char c : field)
    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) >= 1 && static_cast<unsigned char>(c) <= 32;
}

void CheckRoundTrip(std::string_view input) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t i = 0; i <= input.size(); ++i)
    if (i == input.size() || input[i] == '\0') {
      fields.emplace_back(input.substr(start, i - start));
      start = i + 1;
    }
  std::string line;
  for (const std::string& field : fields)
    line += (line.empty() ? "" : " ") + Quoted(field);
  TStringList list;
  SplitFields(list, line);
  if (Fields(list) != fields)
    std::abort();
}

// Without double quotes every field is bare: the fields are the runs of non-blank characters
// of the line, which ends at its first zero byte; so none is empty and none holds a blank.
void CheckBareTokens(std::string_view input) {
  if (input.find('"') != std::string_view::npos)
    return;
  std::string_view line = input.substr(0, input.find('\0'));
  std::vector<std::string> expected;
  bool inField = false;
  for (char c : line) {
    if (IsBlank(c)) {
      inField = false;
      continue;
    }
    if (!inField)
      expected.emplace_back();
    expected.back() += c;
    inField = true;
  }
  TStringList list;
  SplitFields(list, input);
  if (Fields(list) != expected)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip(input);
  CheckBareTokens(input);
  return 0;
}
