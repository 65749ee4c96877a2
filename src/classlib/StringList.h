// An unsorted list of texts with checked access by position, as the settings merge and the
// profile key check use it. Needs no Windows API beyond the text comparison of AnsiText.h.
#pragma once

#include <string>
#include <vector>

class TStringList {
public:
  // A case-insensitive list compares as the user's locale does (SameTextIgnoringCase).
  bool CaseSensitive = false;

  void Clear() { Items.clear(); }
  void Add(std::string text) { Items.push_back(std::move(text)); }
  int Count() const { return int(Items.size()); }

  // Access by position; a position outside 0..Count()-1 raises EStringListError.
  const std::string& Get(int index) const;
  void Put(int index, std::string text);

  // Position of the first entry equal to text, or -1.
  int IndexOf(const std::string& text) const;

private:
  void CheckIndex(int index) const;

  std::vector<std::string> Items;
};
