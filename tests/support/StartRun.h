// What the tests of a start share: one game profile, a folder laid out from file names and their
// bytes, a file system that refuses an operation on a file with an error, and one way to run a
// start and say what it raised.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "RecordingFileSystem.h"
#include "TestFiles.h"

// A game profile as the game ships it, in small: four sections, CR LF line ends.
inline const std::string SharedGameProfile = "[Engine]\r\nGamma=1.0\r\nBrightness=0.5\r\n"
                                             "[Net]\r\nName=Player\r\nMaxRate=10000\r\n"
                                             "[Audio]\r\nVolume=5\r\n[Input]\r\nJoystick=True\r\n";

// A game folder's files: name to bytes.
using FolderLayout = std::map<std::string, std::string>;
// Writes the files into the folder.
void LayOut(const TempFolder& folder, const FolderLayout& files);

enum class Raised { Nothing, ListNotApplied, GameNotStarted, OtherError };
struct StartOutcome {
  Raised What = Raised::Nothing;
  std::string Message; // of what was raised; empty when nothing
  std::string Change;  // a refused start's: what the player changes (EFCreateError::Change)
};
// Runs a start in the folder, through the file system when one is given.
StartOutcome RunStart(const std::string& folder, FileSystem* through = nullptr);

// Refuses the operations of the rules given, each by the name of a file it names (either file
// of a copy or a move), with the rule's error; records every operation as RecordingFileSystem
// does, and does not wait between retries.
class RefusingFileSystem : public RecordingFileSystem {
public:
  // Read: an open for reading alone.
  enum class Operation { Open, Read, Copy, Move, Delete, Flush, Truncate, Write, WriteValue };
  struct Rule {
    Operation What;
    std::string File;
    DWORD Error;
    int Passes = 0; // how many of its operations go through before it refuses the rest
  };
  RefusingFileSystem() = default;
  explicit RefusingFileSystem(std::vector<Rule> rules) : Rules(std::move(rules)) {}
  std::vector<Rule> Rules;

  HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition) override;
  BOOL Write(HANDLE file, const void* buffer, DWORD size, DWORD* written) override;
  BOOL Flush(HANDLE file) override;
  BOOL Truncate(HANDLE file) override;
  BOOL Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) override;
  BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags) override;
  BOOL Delete(const wchar_t* path) override;
  BOOL WriteProfile(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                    const wchar_t* path) override;
  void Pause(DWORD) override {}

private:
  // Whether a rule refuses the operation on these files; sets its error when it does.
  bool Refuses(Operation what, const wchar_t* path, const wchar_t* other = nullptr);
  std::map<HANDLE, std::wstring> Paths;
};
