// Every folder a power cut could leave during a recorded run of the launcher's file steps, in the
// way of crash-consistency checkers for file systems and databases. The model: creates, renames,
// deletes and a file cut to nothing reach the disk in order, as they happen; a file's data reaches
// it only when it is flushed. Data written and not flushed may be there whole, not at all (the old
// content, or empty for a new file), or at its new length with its tail, or any single 4 KB page,
// zeroed, or with its length cut at any 4 KB block boundary, every byte before the cut real.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "FileSystem.h"

// One file as the model knows it: what is on the disk for sure, and what the cache holds.
struct ModelFile {
  std::string Durable;
  std::string Current;
};
using FolderModel = std::map<std::string, ModelFile>; // by file name

// Records the file steps of a run in one folder through the file system seam, each with the
// model of the folder after it; every operation goes to the system.
class CrashRecorder : public FileSystem {
public:
  // Takes the folder's files as they are, all on the disk.
  explicit CrashRecorder(const std::string& folder);
  // A file whose last write has not reached the disk: durable is what is there for sure.
  void NotFlushed(const std::string& name, const std::string& durable);

  struct Step {
    std::string Name; // "before", "flush Halvex.ini", "move Halvex.ini.tmp>Halvex.ini", ...
    FolderModel Model;
  };
  std::vector<Step> Steps;

  HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition) override;
  BOOL Write(HANDLE file, const void* buffer, DWORD size, DWORD* written) override;
  BOOL Flush(HANDLE file) override;
  BOOL Truncate(HANDLE file) override;
  BOOL Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) override;
  BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags) override;
  BOOL Delete(const wchar_t* path) override;
  BOOL WriteProfile(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                    const wchar_t* path) override;

private:
  std::string NameIn(const wchar_t* path) const; // "" for a file outside the folder
  void Record(const std::string& step);
  void Refresh(const std::string& name); // the cache holds what the file now holds

  std::string Folder;
  FolderModel Model;
  std::map<HANDLE, std::string> Opened;
};

// A folder a power cut could leave: its files and their bytes.
struct CrashState {
  std::string Step;    // the last step that happened
  std::string Variant; // what became of the data not flushed
  std::map<std::string, std::string> Files;
};

// Every state a power cut right after each recorded step could leave, without repeats: all data
// not flushed lost, all of it there, and each file's every variant with the others lost or there.
std::vector<CrashState> PowerCutStates(const std::vector<CrashRecorder::Step>& steps);

// Empties the folder and writes the state's files into it.
void LayDown(const std::string& folder, const CrashState& state);

// The folder's files and their bytes.
std::map<std::string, std::string> FilesIn(const std::string& folder);
