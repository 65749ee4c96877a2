#include "MergeLock.h"

#include <cstdint>

namespace {

// Calls a path function of the "fill this buffer, or tell me the size needed" kind.
template <typename Call> std::string PathResult(Call call) {
  std::string buffer(MAX_PATH, '\0');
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

// The folder's one spelling: its full path, upper case, ending in a backslash.
std::string CanonicalFolder(const std::string& folder) {
  std::string full = PathResult([&](char* buffer, DWORD size) {
    return GetFullPathNameA(folder.c_str(), size, buffer, nullptr);
  });
  if (full.empty())
    full = folder;
  if (full.empty() || full.back() != '\\')
    full += '\\';
  CharUpperBuffA(full.data(), DWORD(full.size()));
  return full;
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
