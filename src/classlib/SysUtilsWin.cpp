#include <windows.h>

#include <string>

#include "SysUtils.h"
#include "WideText.h"

namespace {

// The program's full path, however long: the buffer grows until the name fits.
std::wstring ModuleFileName() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

} // namespace

std::string ProgramDirectory() { return ExtractFilePath(Utf8(ModuleFileName())); }
