/*
 * Feeds a settings list to LineReader as ANSI text. The constructor reads the first bytes into
 * Pending and detects the encoding from them; ReadBytes then serves Pending first and, for an
 * unmarked list, the rest straight from the file. Failed system calls end in RaiseLastError.
 */
#include "SettingsFile.h"

#include <algorithm>
#include <cstring>

#include "Exceptions.h"
#include "FileSystem.h"
#include "WideText.h"

namespace {

[[noreturn]] void RaiseLastError() { throw EInOutError(int(GetLastError())); }

KernelHandle OpenForReading(const std::string& path) {
  KernelHandle file(
      TheFileSystem().Open(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
  if (!file)
    RaiseLastError();
  return file;
}

size_t ReadFrom(HANDLE file, char* buffer, size_t size) {
  DWORD read = 0;
  if (!TheFileSystem().Read(file, buffer, DWORD(size), &read))
    RaiseLastError();
  return read;
}

// Goes on from the file's current position, so the caller must put the bytes it has already read
// in front.
std::string ReadRest(HANDLE file) {
  std::string rest;
  char buffer[65536];
  while (size_t read = ReadFrom(file, buffer, sizeof buffer))
    rest.append(buffer, read);
  return rest;
}

} // namespace

std::wstring MarkedText(std::string_view bytes, TextEncoding encoding) {
  // substr throws when its start lies past the end, hence the min.
  if (encoding == TextEncoding::Utf8)
    return Wide(bytes.substr(std::min(bytes.size(), MarkLength(encoding))));
  return Utf16Units(bytes, encoding);
}

// The first bytes tell the encoding; a marked list is then read whole and converted, a plain one
// goes on to be read a buffer at a time.
TSettingsFile::TSettingsFile(const std::string& path)
    : File(OpenForReading(path)),
      Reader([this](char* buffer, size_t size) { return ReadBytes(buffer, size); }) {
  char start[LineReader::DefaultBufferSize];
  Pending.assign(start, ReadFrom(File.Get(), start, sizeof start));
  Kind = DetectEncoding(Pending);
  if (Kind != TextEncoding::Ansi)
    Pending = AnsiFromWide(MarkedText(Pending + ReadRest(File.Get()), Kind));
}

// A 300-byte ANSI list arrives as 128 bytes from Pending, then 128 and 44 from the file, then 0,
// which the reader takes as the end.
size_t TSettingsFile::ReadBytes(char* buffer, size_t size) {
  if (PendingUsed < Pending.size()) {
    size_t count = std::min(size, Pending.size() - PendingUsed);
    std::memcpy(buffer, Pending.data() + PendingUsed, count);
    PendingUsed += count;
    return count;
  }
  return Kind == TextEncoding::Ansi ? ReadFrom(File.Get(), buffer, size) : 0;
}

void TSettingsFile::Close() {
  // Detached first, the handle is not closed a second time by File's destructor, even when this
  // close fails and raises.
  if (!CloseHandle(File.Detach()))
    RaiseLastError();
}
