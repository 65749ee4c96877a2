// A file system for tests: counts the merge's file operations and fails the k-th (once, or from
// then on) with a chosen error; every other operation goes to the system. It does not wait
// between retries.
#pragma once

#include "FileSystem.h"

class FailingFileSystem : public FileSystem {
public:
  int Count = 0;           // operations seen so far
  int FailAt = 0;          // the operation to fail, counting from 1; 0: none
  bool FromThenOn = false; // fail every operation after it too
  DWORD Error = ERROR_SHARING_VIOLATION;

  HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition) override {
    return Fails() ? INVALID_HANDLE_VALUE : FileSystem::Open(path, access, share, disposition);
  }
  BOOL Read(HANDLE file, void* buffer, DWORD size, DWORD* read) override {
    return Fails() ? FALSE : FileSystem::Read(file, buffer, size, read);
  }
  BOOL Write(HANDLE file, const void* buffer, DWORD size, DWORD* written) override {
    return Fails() ? FALSE : FileSystem::Write(file, buffer, size, written);
  }
  BOOL Flush(HANDLE file) override { return Fails() ? FALSE : FileSystem::Flush(file); }
  BOOL Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) override {
    return Fails() ? FALSE : FileSystem::Copy(from, to, failIfExists);
  }
  BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags) override {
    return Fails() ? FALSE : FileSystem::Move(from, to, flags);
  }
  BOOL Delete(const wchar_t* path) override { return Fails() ? FALSE : FileSystem::Delete(path); }
  DWORD ReadProfile(const wchar_t* section, const wchar_t* key, const wchar_t* fallback,
                    wchar_t* buffer, DWORD size, const wchar_t* path) override {
    if (!Fails())
      return FileSystem::ReadProfile(section, key, fallback, buffer, size, path);
    if (size > 0)
      buffer[0] = L'\0';
    return 0;
  }
  DWORD ReadSectionNames(wchar_t* buffer, DWORD size, const wchar_t* path) override {
    if (!Fails())
      return FileSystem::ReadSectionNames(buffer, size, path);
    if (size > 1)
      buffer[0] = buffer[1] = L'\0';
    return 0;
  }
  BOOL WriteProfile(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                    const wchar_t* path) override {
    return Fails() ? FALSE : FileSystem::WriteProfile(section, key, value, path);
  }
  void Pause(DWORD) override {}

private:
  bool Fails() {
    ++Count;
    bool fails = FailAt > 0 && (Count == FailAt || (FromThenOn && Count > FailAt));
    if (fails)
      SetLastError(Error);
    return fails;
  }
};
