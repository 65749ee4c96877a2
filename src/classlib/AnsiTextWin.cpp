#include <windows.h>

#include <string>

#include "AnsiText.h"
#include "WideText.h"

std::string AnsiToUtf8(std::string_view ansi) { return Utf8(WideFromAnsi(ansi)); }

std::string Utf8ToAnsi(std::string_view utf8, bool* fits) { return AnsiFromWide(Wide(utf8), fits); }

bool IsLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte); }

namespace {

bool IsPrintableAscii(std::string_view text) {
  for (char c : text)
    if (c <= ' ' || c > '~')
      return false;
  return true;
}

} // namespace

// Text of printable ASCII characters only compares equal ignoring case exactly when it is equal
// but for the case of its letters, so it is settled here; the system's locale-aware comparison
// (with its ignorable characters and expansions such as "ß" and "ss") handles everything else.
// The profile key check compares every key name of a section, which makes this the merge's
// busiest call.
bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (IsPrintableAscii(a) && IsPrintableAscii(b))
    return SameAsciiTextIgnoringCase(a, b);
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), int(a.size()), b.data(),
                        int(b.size())) == CSTR_EQUAL;
}
