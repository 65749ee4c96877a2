// What one settings line asks for: a value for a key in a section. Needs no Windows API.
#pragma once

#include <string>
#include <string_view>

#include "StringList.h"

struct SettingsEntry {
  std::string Section;
  std::string Key;
  std::string Value;
};

// Splits the line into fields (reusing the given list) and takes section, key and value from
// the first three; "NULL" stands for the empty value. A line with fewer than three fields
// raises EStringListError for position 2, the value, which is asked for first.
SettingsEntry ParseSettingsLine(TStringList& fields, std::string_view line);
