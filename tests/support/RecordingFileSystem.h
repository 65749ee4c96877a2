// A file system for tests that writes down, in order, every file operation of a start and
// whether it succeeded: "copy A>B", "flush A", "move A>B", "delete A", "write A", "truncate A"
// and "profile A" (a value written through the profile service), with file names only. Every
// operation goes to the system.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "FileSystem.h"
#include "WideText.h"

class RecordingFileSystem : public FileSystem {
public:
  std::vector<std::string> Steps; // "flush Halvex.ini", ... (failed ones end in " failed")

  HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition) override {
    HANDLE file = FileSystem::Open(path, access, share, disposition);
    if (file != INVALID_HANDLE_VALUE)
      Opened[file] = Name(path);
    return file;
  }
  BOOL Write(HANDLE file, const void* buffer, DWORD size, DWORD* written) override {
    return Note("write " + Opened[file], FileSystem::Write(file, buffer, size, written));
  }
  BOOL Flush(HANDLE file) override {
    return Note("flush " + Opened[file], FileSystem::Flush(file));
  }
  BOOL Truncate(HANDLE file) override {
    return Note("truncate " + Opened[file], FileSystem::Truncate(file));
  }
  BOOL Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) override {
    return Note("copy " + Name(from) + ">" + Name(to), FileSystem::Copy(from, to, failIfExists));
  }
  BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags) override {
    return Note("move " + Name(from) + ">" + Name(to), FileSystem::Move(from, to, flags));
  }
  BOOL Delete(const wchar_t* path) override {
    return Note("delete " + Name(path), FileSystem::Delete(path));
  }
  BOOL WriteProfile(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                    const wchar_t* path) override {
    BOOL done = FileSystem::WriteProfile(section, key, value, path);
    return section ? Note("profile " + Name(path), done) : done;
  }

  // Where the step (succeeded) stands in the record; -1 when it is not there.
  int IndexOf(const std::string& step) const {
    for (size_t i = 0; i < Steps.size(); ++i)
      if (Steps[i] == step)
        return int(i);
    return -1;
  }
  int LastIndexOf(const std::string& step) const {
    for (size_t i = Steps.size(); i-- > 0;)
      if (Steps[i] == step)
        return int(i);
    return -1;
  }

private:
  static std::string Name(const wchar_t* path) {
    std::string full = Utf8(path);
    return full.substr(full.find_last_of('\\') + 1);
  }
  BOOL Note(const std::string& step, BOOL done) {
    DWORD error = GetLastError();
    Steps.push_back(done ? step : step + " failed");
    SetLastError(error);
    return done;
  }

  std::map<HANDLE, std::string> Opened;
};
