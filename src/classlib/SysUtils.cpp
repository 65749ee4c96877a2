#include "SysUtils.h"

// In UTF-8 no byte of a character beyond ASCII looks like a backslash or a colon, so the path
// is scanned byte by byte.
std::string ExtractFilePath(std::string_view path) {
  size_t cut = path.find_last_of("\\:");
  return std::string(path.substr(0, cut == std::string_view::npos ? 0 : cut + 1));
}
