/*
 * Runs a start in a test folder and turns what it throws into a value a test can compare, with
 * chosen file operations made to fail on the way. RunStart puts the caller's file system, or a
 * plain one, in use for the call and sorts the exceptions by type. Each RefusingFileSystem
 * override asks Refuses first and goes on to the recording base only when no rule objects, so a
 * refused operation leaves no step in the record. Operations on a handle find their file through
 * Paths, which Open fills.
 */
#include "StartRun.h"

#include "Exceptions.h"
#include "OverlayMerge.h"
#include "StartSteps.h"

void LayOut(const TempFolder& folder, const FolderLayout& files) {
  for (const auto& [name, bytes] : files)
    folder.Write(name, bytes);
}

StartOutcome RunStart(const std::string& folder, FileSystem* through) {
  FileSystem system;
  UsingFileSystem using_(through ? *through : system);
  // Handlers are tried in order, so the general one stands last; before the others it could take
  // their exceptions and lose the distinction.
  try {
    RunOverlayMerge(OverlayFiles::In(folder));
  } catch (const EListNotApplied& error) {
    return {Raised::ListNotApplied, error.Message, ""};
  } catch (const EFCreateError& error) {
    return {Raised::GameNotStarted, error.Message, error.Change};
  } catch (const Exception& error) {
    return {Raised::OtherError, error.Message, ""};
  }
  return {};
}

namespace {

std::wstring NameOf(const wchar_t* path) {
  std::wstring full = path ? path : L"";
  return full.substr(full.find_last_of(L'\\') + 1);
}

} // namespace

bool RefusingFileSystem::Refuses(Operation what, const wchar_t* path, const wchar_t* other) {
  for (Rule& rule : Rules) {
    std::wstring name = Wide(rule.File);
    if (rule.What != what || !(NameOf(path) == name || (other && NameOf(other) == name)))
      continue;
    // A rule with Passes = 2 lets two matching operations through and refuses the third and all
    // later ones. A pass only moves on to the next rule, which may still refuse the same
    // operation.
    if (rule.Passes > 0) {
      --rule.Passes;
      continue;
    }
    SetLastError(rule.Error);
    return true;
  }
  return false;
}

HANDLE RefusingFileSystem::Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition) {
  // An open without GENERIC_WRITE is tested against the Open rules, then the Read rules; one for
  // reading and writing meets the Open rules alone.
  if (Refuses(Operation::Open, path) ||
      (!(access & GENERIC_WRITE) && Refuses(Operation::Read, path)))
    return INVALID_HANDLE_VALUE;
  HANDLE file = RecordingFileSystem::Open(path, access, share, disposition);
  if (file != INVALID_HANDLE_VALUE)
    Paths[file] = path;
  return file;
}

BOOL RefusingFileSystem::Write(HANDLE file, const void* buffer, DWORD size, DWORD* written) {
  return Refuses(Operation::Write, Paths[file].c_str())
             ? FALSE
             : RecordingFileSystem::Write(file, buffer, size, written);
}

BOOL RefusingFileSystem::Flush(HANDLE file) {
  return Refuses(Operation::Flush, Paths[file].c_str()) ? FALSE : RecordingFileSystem::Flush(file);
}

BOOL RefusingFileSystem::Truncate(HANDLE file) {
  return Refuses(Operation::Truncate, Paths[file].c_str()) ? FALSE
                                                           : RecordingFileSystem::Truncate(file);
}

BOOL RefusingFileSystem::Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) {
  return Refuses(Operation::Copy, from, to) ? FALSE
                                            : RecordingFileSystem::Copy(from, to, failIfExists);
}

BOOL RefusingFileSystem::Move(const wchar_t* from, const wchar_t* to, DWORD flags) {
  return Refuses(Operation::Move, from, to) ? FALSE : RecordingFileSystem::Move(from, to, flags);
}

BOOL RefusingFileSystem::Delete(const wchar_t* path) {
  return Refuses(Operation::Delete, path) ? FALSE : RecordingFileSystem::Delete(path);
}

BOOL RefusingFileSystem::WriteProfile(const wchar_t* section, const wchar_t* key,
                                      const wchar_t* value, const wchar_t* path) {
  // A call without a section writes no value, so it uses up no pass.
  if (section && Refuses(Operation::WriteValue, path))
    return FALSE;
  return RecordingFileSystem::WriteProfile(section, key, value, path);
}
