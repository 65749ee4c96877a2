/*
 * Asks Windows for the program's own path and for the wording of error codes, and hands both on as
 * UTF-8.
 */
#include <windows.h>

#include <iterator>
#include <string>

#include "MessageTexts.h"
#include "SysUtils.h"
#include "WideText.h"

namespace {

// The program's full path, however long: the buffer grows until the name fits.
std::wstring ModuleFileName() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
    // A cut name reports the full buffer size, so only a smaller length is complete. A failed call
    // reports 0 and yields an empty path.
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

} // namespace

std::string ProgramDirectory() { return ExtractFilePath(Utf8(ModuleFileName())); }

std::string SystemErrorMessage(unsigned errorCode) {
  // The program's own codes come first, as the system's table has no text for them.
  if (errorCode == ErrorChangedSinceRead)
    return ChangedSinceReadText();
  if (errorCode == ErrorBuiltDamaged)
    return BuiltDamagedText();
  wchar_t buffer[256] = {};
  // Inserts such as %1 stay as they stand, because no arguments are passed. On failure the length
  // is 0 and the message empty.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                    FORMAT_MESSAGE_ARGUMENT_ARRAY,
                                nullptr, errorCode, 0, buffer, DWORD(std::size(buffer)), nullptr);
  return StripMessageTail(Utf8(std::wstring_view(buffer, length)));
}
