#include "WholeFileCopy.h"

#include <windows.h>

#include "FileSystem.h"
#include "Handles.h"
#include "WideText.h"

namespace {

const int Attempts = 10;
const DWORD PauseMilliseconds = 100;

// Errors that another program causes by holding a file for a moment: a sharing or lock
// violation, or access denied while it creates or deletes the file.
bool PassesByItself(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_ACCESS_DENIED;
}

// Runs the step until it succeeds, fails for good, or about a second has gone by; the last
// error is the step's own.
template <typename Step> bool WithRetries(Step step) {
  for (int attempt = 1;; ++attempt) {
    if (step())
      return true;
    DWORD error = GetLastError();
    if (attempt == Attempts || !PassesByItself(error)) {
      SetLastError(error);
      return false;
    }
    TheFileSystem().Pause(PauseMilliseconds);
  }
}

// Keeps the thread's last error across clean-up steps that may change it.
class KeptError {
public:
  KeptError() : Error(GetLastError()) {}
  ~KeptError() { SetLastError(Error); }

private:
  DWORD Error;
};

} // namespace

void FlushToDisk(const std::string& path) {
  KernelHandle file(
      TheFileSystem().Open(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING));
  if (file)
    TheFileSystem().Flush(file.Get());
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  KernelHandle file(TheFileSystem().Open(Wide(path).c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING));
  if (!file)
    return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    DWORD read = 0;
    if (!TheFileSystem().Read(file.Get(), buffer, sizeof buffer, &read))
      return std::nullopt;
    if (read == 0)
      return bytes;
    bytes.append(buffer, read);
  }
}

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
  return WithRetries(
      [&] { return TheFileSystem().Delete(Wide(path).c_str()) || !FileExists(path); });
}

bool MoveOver(const std::string& from, const std::string& to) {
  return WithRetries([&] {
    return TheFileSystem().Move(Wide(from).c_str(), Wide(to).c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  });
}

bool CopyWhole(const std::string& from, const std::string& to, bool replace) {
  std::string temporary = to + ".tmp";
  if (!RemoveFile(temporary) || !WithRetries([&] {
        return TheFileSystem().Copy(Wide(from).c_str(), Wide(temporary).c_str(), TRUE);
      })) {
    KeptError error;
    RemoveFile(temporary);
    return false;
  }
  FlushToDisk(temporary);
  DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (WithRetries(
          [&] { return TheFileSystem().Move(Wide(temporary).c_str(), Wide(to).c_str(), flags); }))
    return true;
  KeptError error;
  RemoveFile(temporary);
  return false;
}
