#include "SysUtils.h"

#include "AnsiText.h"

std::string ExtractFilePath(std::string_view path) {
  size_t cut = 0;
  for (size_t i = 0; i < path.size(); i = NextCharacter(path, i))
    if (path[i] == '\\' || path[i] == ':')
      cut = i + 1;
  return std::string(path.substr(0, cut));
}
