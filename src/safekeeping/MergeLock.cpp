// The merge lock's system-wide name: from the folder's identity (volume serial number and file
// index) when the folder can be opened, else from its full path in one spelling.
#include "MergeLock.h"

#include <cstdint>

#include "FileSteps.h"
#include "WideText.h"

namespace {

// The folder's full path, as the system spells it.
std::wstring FullPath(const std::wstring& folder) {
  DWORD size = GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr);
  std::wstring buffer(size, L'\0');
  if (size == 0 || GetFullPathNameW(folder.c_str(), size, buffer.data(), nullptr) != size - 1)
    return folder;
  buffer.resize(size - 1);
  return buffer;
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

std::string Hex(uint64_t number, int digits) {
  std::string text;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    text += "0123456789abcdef"[(number >> shift) & 0xf];
  return text;
}

// The folder itself, however it is reached: its volume's serial number and its file index.
// Nothing when the folder cannot be opened.
std::string FolderIdentity(const std::string& folder) {
  KernelHandle handle = OpenToAsk(folder);
  BY_HANDLE_FILE_INFORMATION information;
  if (!handle || !GetFileInformationByHandle(handle.Get(), &information))
    return "";
  uint64_t index = uint64_t(information.nFileIndexHigh) << 32 | information.nFileIndexLow;
  return Hex(information.dwVolumeSerialNumber, 8) + "." + Hex(index, 16);
}

} // namespace

std::string MergeLock::NameFor(const std::string& folder) {
  const std::string prefix = "Global\\HalvexLauncher.Merge.";
  std::string identity = FolderIdentity(folder);
  if (!identity.empty())
    return prefix + "Folder." + identity;
  return prefix + Hex(Fingerprint(CanonicalFolder(folder)), 16);
}
