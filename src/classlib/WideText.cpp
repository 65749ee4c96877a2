#include "WideText.h"

#include <windows.h>

namespace {

std::wstring ToWide(UINT codePage, std::string_view text) {
  if (text.empty())
    return {};
  int length = MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(size_t(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), wide.data(), length);
  return wide;
}

std::string FromWide(UINT codePage, std::wstring_view wide) {
  if (wide.empty())
    return {};
  int length =
      WideCharToMultiByte(codePage, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(size_t(length), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), int(wide.size()), text.data(), length, nullptr,
                      nullptr);
  return text;
}

} // namespace

std::wstring Wide(std::string_view utf8) { return ToWide(CP_UTF8, utf8); }

std::string Utf8(std::wstring_view wide) { return FromWide(CP_UTF8, wide); }

std::wstring WideFromAnsi(std::string_view ansi) { return ToWide(CP_ACP, ansi); }

// A character fits when it comes back from the code page as it went in: the system replaces
// the others with "?" or a look-alike ("ö" becomes "o" in a code page without it).
std::string AnsiFromWide(std::wstring_view wide, bool* fits) {
  std::string ansi = FromWide(CP_ACP, wide);
  if (fits)
    *fits = ToWide(CP_ACP, ansi) == wide;
  return ansi;
}
