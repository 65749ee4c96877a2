#include "MergeLock.h"

#include <cstdint>
#include <cwchar>

namespace {

std::wstring Widened(const std::string& text) {
  int length = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(size_t(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), length);
  return wide;
}

// Calls a path function of the "fill this buffer, or tell me the size needed" kind.
template <typename Call> std::wstring PathResult(Call call) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = call(buffer.data(), DWORD(buffer.size()));
    if (length == 0)
      return {};
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(length);
  }
}

// The folder's one spelling: full, with long names where it exists, upper case, ending in a
// backslash.
std::wstring CanonicalFolder(const std::string& folder) {
  std::wstring wide = Widened(folder);
  std::wstring full = PathResult([&](wchar_t* buffer, DWORD size) {
    return GetFullPathNameW(wide.c_str(), size, buffer, nullptr);
  });
  if (full.empty())
    full = wide;
  std::wstring longName = PathResult(
      [&](wchar_t* buffer, DWORD size) { return GetLongPathNameW(full.c_str(), buffer, size); });
  if (!longName.empty())
    full = longName;
  if (full.empty() || full.back() != L'\\')
    full += L'\\';
  CharUpperBuffW(full.data(), DWORD(full.size()));
  return full;
}

// FNV-1a over the UTF-16 code units: names of any length fit the object name space.
uint64_t Fingerprint(const std::wstring& text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (wchar_t unit : text)
    for (int shift = 0; shift < 16; shift += 8) {
      hash ^= (uint64_t(unit) >> shift) & 0xff;
      hash *= 0x100000001b3ull;
    }
  return hash;
}

} // namespace

std::wstring MergeLock::NameFor(const std::string& folder) {
  wchar_t hex[17];
  std::swprintf(hex, 17, L"%016llx",
                static_cast<unsigned long long>(Fingerprint(CanonicalFolder(folder))));
  return L"Global\\HalvexLauncher.Merge." + std::wstring(hex);
}
