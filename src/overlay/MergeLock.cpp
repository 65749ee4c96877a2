#include "MergeLock.h"

#include <cstdint>

#include "WideText.h"

namespace {

// The folder's full path, as the system spells it.
std::wstring FullPath(const std::wstring& folder) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetFullPathNameW(folder.c_str(), DWORD(buffer.size()), buffer.data(), nullptr);
    if (length == 0)
      return folder;
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(length);
  }
}

// The folder's one spelling: its full path, upper-cased by the system, ending in a backslash.
// Returned in UTF-8, so that a folder of ASCII letters gives the same name as it always has.
std::string CanonicalFolder(const std::string& folder) {
  std::wstring full = FullPath(Wide(folder));
  if (full.empty() || full.back() != L'\\')
    full += L'\\';
  CharUpperBuffW(full.data(), DWORD(full.size()));
  return Utf8(full);
}

// FNV-1a: names of any length fit the object name space.
uint64_t Fingerprint(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

} // namespace

std::string MergeLock::NameFor(const std::string& folder) {
  std::string name = "Global\\HalvexLauncher.Merge.";
  uint64_t fingerprint = Fingerprint(CanonicalFolder(folder));
  for (int shift = 60; shift >= 0; shift -= 4)
    name += "0123456789abcdef"[(fingerprint >> shift) & 0xf];
  return name;
}
