// The merge's file operations, through one narrow seam: the launcher calls the system through it
// unchanged, and a test puts in place a file system that fails any one of them. Each call takes
// and returns what the system call of the same purpose does and leaves its reason as the thread's
// last error. Paths and profile texts are UTF-16, as the system takes them.
#pragma once

#include <windows.h>

class FileSystem {
public:
  virtual ~FileSystem() = default;

  // CreateFileW with no security attributes, normal attributes and no template.
  virtual HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition);
  virtual BOOL Read(HANDLE file, void* buffer, DWORD size, DWORD* read);
  virtual BOOL Write(HANDLE file, const void* buffer, DWORD size, DWORD* written);
  virtual BOOL Flush(HANDLE file);
  virtual BOOL Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists);
  virtual BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags);
  virtual BOOL Delete(const wchar_t* path);
  // The profile service: GetPrivateProfileStringW, GetPrivateProfileSectionNamesW and
  // WritePrivateProfileStringW.
  virtual DWORD ReadProfile(const wchar_t* section, const wchar_t* key, const wchar_t* fallback,
                            wchar_t* buffer, DWORD size, const wchar_t* path);
  virtual DWORD ReadSectionNames(wchar_t* buffer, DWORD size, const wchar_t* path);
  virtual BOOL WriteProfile(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                            const wchar_t* path);
  // The wait between two tries of a step that failed with an error that passes by itself.
  virtual void Pause(DWORD milliseconds);
};

// The file system in use: the system's own, unless a test has put another in place.
FileSystem& TheFileSystem();

// Puts a test's file system in place for as long as the object lives.
class UsingFileSystem {
public:
  explicit UsingFileSystem(FileSystem& replacement);
  ~UsingFileSystem();
  UsingFileSystem(const UsingFileSystem&) = delete;
  UsingFileSystem& operator=(const UsingFileSystem&) = delete;

private:
  FileSystem* Previous;
};
