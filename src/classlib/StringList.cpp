/*
 * Keeps texts in insertion order, checking each position before access and searching from the
 * front.
 */
#include "StringList.h"

#include "AnsiText.h"
#include "Exceptions.h"

void TStringList::CheckIndex(int index) const {
  // Compared while signed: cast to size_t first, -1 would become a huge index.
  if (index < 0 || index >= Count())
    throw EStringListError(ListIndexErrorText(index));
}

const std::string& TStringList::Get(int index) const {
  CheckIndex(index);
  return Items[size_t(index)];
}

void TStringList::Put(int index, std::string text) {
  CheckIndex(index);
  Items[size_t(index)] = std::move(text);
}

int TStringList::IndexOf(const std::string& text) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& item = Items[size_t(i)];
    if (CaseSensitive ? item == text : SameTextIgnoringCase(item, text))
      return i;
  }
  return -1;
}
