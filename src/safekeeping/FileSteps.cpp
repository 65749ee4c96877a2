// The file steps over the file system seam: each step tried again while another program holds
// the file, copies made under a temporary name, checked against what was judged, flushed and
// renamed into place, and the reads and flushes the plans need.
#include "FileSteps.h"

#include <windows.h>

#include "FileSystem.h"
#include "Handles.h"
#include "MessageTexts.h"
#include "OverlayFiles.h"
#include "ProfileDamage.h"
#include "WideText.h"

namespace {

// Keeps the thread's last error across clean-up steps that may change it.
class KeptError {
public:
  KeptError() : Error(GetLastError()) {}
  ~KeptError() { SetLastError(Error); }

private:
  DWORD Error;
};

bool Moved(const std::string& from, const std::string& to, DWORD flags) {
  return TriedWhileHeld(
      [&] { return TheFileSystem().Move(Wide(from).c_str(), Wide(to).c_str(), flags); });
}

HANDLE OpenWithRetries(const std::string& path, DWORD access, DWORD share, DWORD disposition) {
  HANDLE file = INVALID_HANDLE_VALUE;
  TriedWhileHeld([&] {
    file = TheFileSystem().Open(Wide(path).c_str(), access, share, disposition);
    return file != INVALID_HANDLE_VALUE;
  });
  return file;
}

} // namespace

// Shared with every reader and writer: a program that holds the file open (the game, a sync
// tool) must not defeat the flush, which writes nothing itself.
bool FlushToDisk(const std::string& path) {
  KernelHandle file(OpenWithRetries(
      path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING));
  return file && TheFileSystem().Flush(file.Get());
}

namespace {

// The bytes from where the open file stands to its end.
std::optional<std::string> ReadRest(HANDLE file) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    DWORD read = 0;
    if (!TheFileSystem().Read(file, buffer, sizeof buffer, &read))
      return std::nullopt;
    if (read == 0)
      return bytes;
    bytes.append(buffer, read);
  }
}

std::optional<std::string> ReadOnce(const std::string& path) {
  KernelHandle file(TheFileSystem().Open(Wide(path).c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING));
  if (!file)
    return std::nullopt;
  return ReadRest(file.Get());
}

// Every byte written through the open file in one write, from where it stands; one that takes
// fewer (a full disk) fails.
bool WriteAll(HANDLE file, const std::string& bytes) {
  DWORD written = 0;
  if (!TheFileSystem().Write(file, bytes.data(), DWORD(bytes.size()), &written))
    return false;
  if (written == bytes.size())
    return true;
  SetLastError(ERROR_DISK_FULL);
  return false;
}

// The open file cut to nothing and written whole, flushed; fails with the system's reason.
bool ReplaceContents(HANDLE file, const std::string& bytes) {
  return TheFileSystem().Truncate(file) && WriteAll(file, bytes) && TheFileSystem().Flush(file);
}

// A file that holds the bytes judged, rewritten; a cut that fails changes nothing, and a write
// that fails after it is undone with the bytes it held.
Rewritten RewriteOpened(HANDLE file, const std::string& bytes, std::optional<uint64_t> judged) {
  std::optional<std::string> held = ReadRest(file);
  if (!held)
    return Rewritten::NotWritten;
  if (judged && BytesFingerprint(*held) != *judged) {
    SetLastError(ErrorChangedSinceRead);
    return Rewritten::NotWritten;
  }
  if (!TheFileSystem().Truncate(file))
    return Rewritten::NotWritten;
  if (WriteAll(file, bytes) && TheFileSystem().Flush(file))
    return Rewritten::Whole;
  KeptError error;
  return ReplaceContents(file, *held) ? Rewritten::NotWritten : Rewritten::Torn;
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::optional<std::string> bytes;
  TriedWhileHeld([&] { return (bytes = ReadOnce(path)).has_value(); });
  return bytes;
}

std::optional<std::string> ReadHeld(const std::string& path, KernelHandle& hold) {
  hold = KernelHandle(
      OpenWithRetries(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING));
  return hold ? ReadRest(hold.Get()) : std::nullopt;
}

unsigned long WhyUnreadable(const std::string& path) {
  KernelHandle file(
      OpenWithRetries(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING));
  return file ? 0 : GetLastError();
}

unsigned long WhyUnreadableNow(const std::string& path) {
  KernelHandle file(TheFileSystem().Open(Wide(path).c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING));
  return file ? 0 : GetLastError();
}

KernelHandle OpenToAsk(const std::string& path) {
  return KernelHandle(CreateFileW(Wide(path).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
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
  return TriedWhileHeld(
      [&] { return TheFileSystem().Delete(Wide(path).c_str()) || !FileExists(path); });
}

bool MoveOver(const std::string& from, const std::string& to) {
  return Moved(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool MoveAside(const std::string& from, const std::string& to) {
  return Moved(from, to, MOVEFILE_WRITE_THROUGH);
}

// A read-only file cannot be opened to be flushed: the mark comes off for the flush and goes
// back on at once.
bool FlushFile(const std::string& path) {
  bool readOnly = IsReadOnlyFile(path);
  if (readOnly)
    MarkReadOnly(path, false);
  bool flushed = FlushToDisk(path);
  KeptError error;
  if (readOnly)
    MarkReadOnly(path, true);
  return flushed;
}

bool HoldsJudgedBytes(const std::string& path, std::optional<uint64_t> judged) {
  if (!judged)
    return true;
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (bytes && BytesFingerprint(*bytes) == *judged)
    return true;
  if (bytes)
    SetLastError(ErrorChangedSinceRead);
  return false;
}

namespace {

// A copy just made, checked against the bytes judged.
Copy ReadBack(const std::string& copy, std::optional<uint64_t> judged) {
  if (HoldsJudgedBytes(copy, judged))
    return Copy::Made;
  return GetLastError() == ErrorChangedSinceRead ? Copy::NotMade : Copy::NotReadBack;
}

} // namespace

Copy CopyAside(const std::string& from, const std::string& to, std::optional<uint64_t> judged,
               bool readOnly) {
  Copy made = TriedWhileHeld(
                  [&] { return TheFileSystem().Copy(Wide(from).c_str(), Wide(to).c_str(), FALSE); })
                  ? ReadBack(to, judged)
                  : Copy::NotMade;
  if (made == Copy::Made && MarkReadOnly(to, readOnly))
    return Copy::Made;
  KeptError error;
  RemoveFile(to);
  return made == Copy::Made ? Copy::NotMade : made;
}

Copy CopyWhole(const std::string& from, const std::string& to, bool replace,
               std::optional<uint64_t> judged) {
  std::string temporary = OverlayFiles::TemporaryOf(to);
  DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  Copy made = RemoveFile(temporary) && TriedWhileHeld([&] {
                return TheFileSystem().Copy(Wide(from).c_str(), Wide(temporary).c_str(), TRUE);
              })
                  ? ReadBack(temporary, judged)
                  : Copy::NotMade;
  if (made == Copy::Made && FlushFile(temporary) && Moved(temporary, to, flags))
    return Copy::Made;
  KeptError error;
  RemoveFile(temporary);
  return made == Copy::Made ? Copy::NotMade : made;
}

bool MarkReadOnly(const std::string& path, bool readOnly) {
  DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return false;
  attributes =
      readOnly ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~FILE_ATTRIBUTE_READONLY;
  return SetFileAttributesW(Wide(path).c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
}

Rewritten RewriteInPlace(const std::string& path, const std::string& bytes,
                         std::optional<uint64_t> judged) {
  KernelHandle file(
      OpenWithRetries(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING));
  return file ? RewriteOpened(file.Get(), bytes, judged) : Rewritten::NotWritten;
}

bool MoveOverKeepingMark(const std::string& from, const std::string& to) {
  bool readOnly = IsReadOnlyFile(to);
  if (readOnly && !(MarkReadOnly(from, true) && MarkReadOnly(to, false)))
    return false;
  if (MoveOver(from, to))
    return true;
  KeptError error;
  if (readOnly)
    MarkReadOnly(to, true);
  return false;
}
