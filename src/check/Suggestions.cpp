/*
 * Finds the names most like a mistyped one: an edit distance that ignores ASCII case scores every
 * candidate, and up to three different names within a small limit are returned, nearest first.
 */
#include "Suggestions.h"

#include <algorithm>
#include <numeric>

namespace {

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

} // namespace

int NameDistance(std::string_view a, std::string_view b) {
  std::vector<int> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = int(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      int substitution = diagonal + (Fold(a[i - 1]) == Fold(b[j - 1]) ? 0 : 1);
      // Before it is overwritten, row[j] still belongs to the previous prefix of a, which the next
      // column needs for its substitution.
      diagonal = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, substitution});
    }
  }
  return row[b.size()];
}

std::vector<std::string> ClosestNames(std::string_view name,
                                      const std::vector<std::string>& candidates) {
  // Names under six characters allow one edit, longer ones two. "Widht" is two edits from "Width",
  // so at five characters it does not bring it up.
  int limit = std::clamp(int(name.size()) / 3, 1, 2);
  std::vector<std::pair<int, std::string>> near;
  for (const std::string& candidate : candidates)
    if (int distance = NameDistance(name, candidate); distance <= limit)
      near.emplace_back(distance, candidate);
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (size_t i = 0; i < near.size() && names.size() < 3; ++i)
    if (std::find(names.begin(), names.end(), near[i].second) == names.end())
      names.push_back(near[i].second);
  return names;
}
