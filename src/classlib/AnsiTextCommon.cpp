/*
 * Compares two texts byte by byte, folding only A to Z, so bytes above 127 must match exactly.
 */
#include "AnsiText.h"

#include <algorithm>

bool SameAsciiTextIgnoringCase(std::string_view a, std::string_view b) {
  auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return fold(x) == fold(y); });
}
