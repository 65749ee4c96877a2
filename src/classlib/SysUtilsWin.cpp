#include <windows.h>

#include <string>

#include "SysUtils.h"

namespace {

// The program's full path, however long: the buffer grows until the name fits.
std::string ModuleFileName() {
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    DWORD length = GetModuleFileNameA(nullptr, buffer.data(), DWORD(buffer.size()));
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

} // namespace

std::string ProgramDirectory() { return ExtractFilePath(ModuleFileName()); }
