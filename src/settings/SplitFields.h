// Splitting one settings line into its fields. Needs no Windows API beyond the code page's
// lead-byte test.
#pragma once

#include <string_view>

#include "StringList.h"

// Clears fields and fills it with the line's fields: separated by blanks (codes 1 to 32, runs
// counting as one), a field opening with a double quote runs to the next lone double quote
// (a doubled quote inside stands for one; with no closing quote it takes the rest of the line).
// A zero byte ends the line.
void SplitFields(TStringList& fields, std::string_view line);
