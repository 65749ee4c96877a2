#include "WholeFileCopy.h"

#include <windows.h>

#include "Handles.h"
#include "WideText.h"

namespace {

// Best effort: a file that cannot be opened for writing (read-only) is left to the system.
void FlushToDisk(const std::string& path) {
  KernelHandle file(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file)
    FlushFileBuffers(file.Get());
}

} // namespace

bool FileExists(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsReadOnlyFile(const std::string& path) {
  DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool RemoveFile(const std::string& path) {
  if (!FileExists(path))
    return true;
  if (IsReadOnlyFile(path))
    SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
  return DeleteFileW(Wide(path).c_str()) || !FileExists(path);
}

bool MoveOver(const std::string& from, const std::string& to) {
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool CopyWhole(const std::string& from, const std::string& to, bool replace) {
  std::string temporary = to + ".tmp";
  if (!RemoveFile(temporary) || !CopyFileW(Wide(from).c_str(), Wide(temporary).c_str(), TRUE))
    return false;
  FlushToDisk(temporary);
  DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExW(Wide(temporary).c_str(), Wide(to).c_str(), flags))
    return true;
  RemoveFile(temporary);
  return false;
}
