#include "AnsiText.h"

#include <algorithm>

bool SameAsciiTextIgnoringCase(std::string_view a, std::string_view b) {
  auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return fold(x) == fold(y); });
}

char LastCharacter(std::string_view text) {
  size_t last = 0;
  for (size_t i = 0; i < text.size(); i = NextCharacter(text, i))
    last = i;
  return text.empty() ? '\0' : text[last];
}
