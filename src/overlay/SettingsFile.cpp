/*
 * Opens the settings list and hands its bytes to the line reader through a callback that reads
 * from the handle.
 */
#include "SettingsFile.h"

#include "Exceptions.h"
#include "WideText.h"

namespace {

[[noreturn]] void RaiseLastError() { throw EInOutError(int(GetLastError())); }

KernelHandle OpenForReading(const std::string& path) {
  KernelHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file)
    RaiseLastError();
  return file;
}

} // namespace

TSettingsFile::TSettingsFile(const std::string& path)
    : File(OpenForReading(path)), Reader([this](char* buffer, size_t size) -> size_t {
        DWORD read = 0;
        // At the end of the file ReadFile succeeds with read at 0, so the end and a failure stay
        // distinct.
        if (!ReadFile(File.Get(), buffer, DWORD(size), &read, nullptr))
          RaiseLastError();
        return read;
      }) {}

void TSettingsFile::Close() {
  if (!CloseHandle(File.Detach()))
    RaiseLastError();
}
