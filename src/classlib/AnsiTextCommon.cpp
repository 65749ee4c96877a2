#include "AnsiText.h"

char LastCharacter(std::string_view text) {
  size_t last = 0;
  for (size_t i = 0; i < text.size(); i = NextCharacter(text, i))
    last = i;
  return text.empty() ? '\0' : text[last];
}
