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
  // The open file cut to nothing (SetFilePointer to its start, then SetEndOfFile).
  virtual BOOL Truncate(HANDLE file);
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

// Errors that another program causes by holding a file for a moment (a virus scanner, a sync
// tool): a sharing or lock violation, or access denied while it creates or deletes the file.
bool PassesByItself(DWORD error);

// Runs a file step until it succeeds, fails for good, or about a second (ten tries, 100 ms
// apart) has gone by; the thread's last error is then the step's own. mayPass tells whether an
// error may pass by itself.
template <typename Step, typename MayPass> bool TriedWhileHeld(Step step, MayPass mayPass) {
  for (int attempt = 1;; ++attempt) {
    if (step())
      return true;
    DWORD error = GetLastError();
    if (attempt == 10 || !mayPass(error)) {
      SetLastError(error);
      return false;
    }
    TheFileSystem().Pause(100);
  }
}
template <typename Step> bool TriedWhileHeld(Step step) {
  return TriedWhileHeld(step, PassesByItself);
}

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
