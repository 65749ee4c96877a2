/*
 * Forwards each file and profile operation to its Windows call, and keeps the pointer that decides
 * which object TheFileSystem returns. UsingFileSystem swaps that pointer and later puts the former
 * one back, so nested replacements have to end in reverse order.
 */
#include "FileSystem.h"

namespace {

FileSystem SystemsOwn;
// Not owned: a replacement has to outlive the UsingFileSystem that installs it.
FileSystem* Active = &SystemsOwn;

} // namespace

HANDLE FileSystem::Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition) {
  return CreateFileW(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

BOOL FileSystem::Read(HANDLE file, void* buffer, DWORD size, DWORD* read) {
  return ReadFile(file, buffer, size, read, nullptr);
}

BOOL FileSystem::Write(HANDLE file, const void* buffer, DWORD size, DWORD* written) {
  return WriteFile(file, buffer, size, written, nullptr);
}

BOOL FileSystem::Flush(HANDLE file) { return FlushFileBuffers(file); }

BOOL FileSystem::Truncate(HANDLE file) {
  // Success returns the new position, 0, so the invalid value can only mean failure. Later writes
  // start at offset 0.
  return SetFilePointer(file, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
         SetEndOfFile(file);
}

BOOL FileSystem::Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) {
  return CopyFileW(from, to, failIfExists);
}

BOOL FileSystem::Move(const wchar_t* from, const wchar_t* to, DWORD flags) {
  return MoveFileExW(from, to, flags);
}

BOOL FileSystem::Delete(const wchar_t* path) { return DeleteFileW(path); }

DWORD FileSystem::ReadProfile(const wchar_t* section, const wchar_t* key, const wchar_t* fallback,
                              wchar_t* buffer, DWORD size, const wchar_t* path) {
  // A cut value reports size - 1, a cut name list (null key) size - 2; TIniFile grows its buffer
  // on these lengths.
  return GetPrivateProfileStringW(section, key, fallback, buffer, size, path);
}

DWORD FileSystem::ReadSectionNames(wchar_t* buffer, DWORD size, const wchar_t* path) {
  return GetPrivateProfileSectionNamesW(buffer, size, path);
}

BOOL FileSystem::WriteProfile(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                              const wchar_t* path) {
  return WritePrivateProfileStringW(section, key, value, path);
}

void FileSystem::Pause(DWORD milliseconds) { Sleep(milliseconds); }

bool PassesByItself(DWORD error) {
  // Access denied can also last, as for a read-only file, so TIniFile::WriteString adds its own
  // attribute test.
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_ACCESS_DENIED;
}

FileSystem& TheFileSystem() { return *Active; }

UsingFileSystem::UsingFileSystem(FileSystem& replacement) : Previous(Active) {
  Active = &replacement;
}

UsingFileSystem::~UsingFileSystem() { Active = Previous; }
