// "Did you mean": the names closest to a misspelt one. Needs no Windows API.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Edit distance between two names, ignoring the case of ASCII letters.
int NameDistance(std::string_view a, std::string_view b);

// The candidates within a small edit distance of name (at most 2, and at most a third of its
// length, at least 1), closest first; no more than three.
std::vector<std::string> ClosestNames(std::string_view name,
                                      const std::vector<std::string>& candidates);
