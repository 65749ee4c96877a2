/*
 * Records what each file operation in one folder does to a model of its files, then derives from
 * the records the folders a power cut could leave. CrashRecorder passes each operation to
 * FileSystem first and, when it succeeds on a file of the folder, updates the model and stores a
 * copy of it as a step. PowerCutStates turns those steps into distinct CrashStates, and LayDown
 * writes one of them to a real folder. The folder path must end with its separator, because file
 * names are appended to it directly.
 */
#include "CrashStates.h"

#include <set>

#include "Handles.h"
#include "PowerCut.h"
#include "TestFiles.h"
#include "WideText.h"

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
  KernelHandle file(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  if (file)
    WriteFile(file.Get(), bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

// What the data of a file not flushed may read as after a power cut.
std::vector<std::pair<std::string, std::string>> DataVariants(const ModelFile& file) {
  std::vector<std::pair<std::string, std::string>> variants{{"lost", file.Durable},
                                                            {"there", file.Current}};
  for (size_t page = 0; page < file.Current.size(); page += PageSize) {
    std::string at = std::to_string(page);
    variants.push_back({"zero tail from " + at, CutShort(file.Current, "zerotail@" + at)});
    variants.push_back({"zero page at " + at, CutShort(file.Current, "zeropage@" + at)});
    if (page > 0)
      variants.push_back({"length cut at " + at, CutShort(file.Current, "block@" + at)});
  }
  return variants;
}

std::map<std::string, std::string> Choose(const FolderModel& model, bool flushedOnly) {
  std::map<std::string, std::string> files;
  for (const auto& [name, file] : model)
    files[name] = flushedOnly ? file.Durable : file.Current;
  return files;
}

} // namespace

// The step "before" stands for a cut ahead of the first operation, and gives NotFlushed a step to
// amend.
CrashRecorder::CrashRecorder(const std::string& folder) : Folder(folder) {
  for (const auto& [name, bytes] : FilesIn(folder))
    Model[name] = {bytes, bytes};
  Record("before");
}

void CrashRecorder::NotFlushed(const std::string& name, const std::string& durable) {
  Model[name].Durable = durable;
  // The last step already holds a copy of the model, so it must be replaced, or its states would
  // still treat the file as flushed.
  Steps.back().Model = Model;
}

// With the folder "C:\g\", the path "C:\g\a.ini" gives "a.ini"; the folder itself gives "". The
// prefix is compared by exact bytes, so the letter case must match.
std::string CrashRecorder::NameIn(const wchar_t* path) const {
  std::string full = Utf8(path);
  if (full.size() <= Folder.size() || full.compare(0, Folder.size(), Folder) != 0)
    return "";
  return full.substr(Folder.size());
}

// Stores a full copy of the model, so call it after the model is updated; later operations then
// leave earlier steps as they were.
void CrashRecorder::Record(const std::string& step) { Steps.push_back({step, Model}); }

void CrashRecorder::Refresh(const std::string& name) {
  Model[name].Current = FileBytes(Folder + name);
}

HANDLE CrashRecorder::Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition) {
  std::string name = NameIn(path);
  // Must be asked before the open, which may itself create the file.
  bool existed = GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
  HANDLE file = FileSystem::Open(path, access, share, disposition);
  if (file == INVALID_HANDLE_VALUE || name.empty())
    return file;
  Opened[file] = name;
  // Opening an existing file without cutting it changes nothing on the disk, so it adds no step.
  if (!existed || disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING) {
    Model[name].Current.clear(); // a new file or one cut to nothing: only its data is cached
    Record((existed ? "truncate " : "create ") + name);
  }
  return file;
}

BOOL CrashRecorder::Write(HANDLE file, const void* buffer, DWORD size, DWORD* written) {
  BOOL done = FileSystem::Write(file, buffer, size, written);
  if (done && Opened.count(file)) {
    // The model takes each write as landing at the file's end, and counts the bytes really
    // written, not the size asked for.
    Model[Opened[file]].Current.append(static_cast<const char*>(buffer), *written);
    Record("write " + Opened[file]);
  }
  return done;
}

BOOL CrashRecorder::Flush(HANDLE file) {
  BOOL done = FileSystem::Flush(file);
  if (done && Opened.count(file)) {
    ModelFile& model = Model[Opened[file]];
    // Both sides take the file's real bytes; while they are equal, PowerCutStates makes no damaged
    // variants of the file.
    model.Durable = model.Current = FileBytes(Folder + Opened[file]);
    Record("flush " + Opened[file]);
  }
  return done;
}

// A file rewritten in place: once cut, nothing of its old bytes is on the disk for sure.
BOOL CrashRecorder::Truncate(HANDLE file) {
  BOOL done = FileSystem::Truncate(file);
  if (done && Opened.count(file)) {
    Model[Opened[file]] = {};
    Record("truncate " + Opened[file]);
  }
  return done;
}

BOOL CrashRecorder::Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) {
  BOOL done = FileSystem::Copy(from, to, failIfExists);
  if (std::string name = NameIn(to); done && !name.empty()) {
    Refresh(name); // a new file's data, or an old one's rewritten: not flushed either way
    Record("copy " + NameIn(from) + ">" + name);
  }
  return done;
}

BOOL CrashRecorder::Move(const wchar_t* from, const wchar_t* to, DWORD flags) {
  BOOL done = FileSystem::Move(from, to, flags);
  std::string source = NameIn(from), target = NameIn(to);
  if (done && !source.empty() && !target.empty()) {
    // Both contents travel with the name. If a new file holding "abc" is moved over another before
    // a flush, its durable side is still empty, so the "lost" variant leaves the target empty,
    // with the target's old bytes gone.
    Model[target] = Model[source];
    Model.erase(source);
    Record("move " + source + ">" + target);
  }
  return done;
}

BOOL CrashRecorder::Delete(const wchar_t* path) {
  BOOL done = FileSystem::Delete(path);
  if (std::string name = NameIn(path); done && !name.empty()) {
    Model.erase(name);
    Record("delete " + name);
  }
  return done;
}

BOOL CrashRecorder::WriteProfile(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                 const wchar_t* path) {
  BOOL done = FileSystem::WriteProfile(section, key, value, path);
  // A call with a null section asks the profile service to flush its cache and writes no key, so
  // it is not a step.
  if (std::string name = NameIn(path); done && section && !name.empty()) {
    Refresh(name); // the profile service rewrites the file in place, and never flushes it
    Record("profile " + name);
  }
  return done;
}

std::vector<CrashState> PowerCutStates(const std::vector<CrashRecorder::Step>& steps) {
  std::vector<CrashState> states;
  std::set<std::map<std::string, std::string>> seen;
  auto add = [&](const std::string& step, const std::string& variant,
                 const std::map<std::string, std::string>& files) {
    // Steps often lead to the same folder; the first step and variant to reach it give the state
    // its labels.
    if (seen.insert(files).second)
      states.push_back({step, variant, files});
  };
  for (const CrashRecorder::Step& step : steps) {
    add(step.Name, "all data not flushed lost", Choose(step.Model, true));
    add(step.Name, "all data there", Choose(step.Model, false));
    for (const auto& [name, file] : step.Model) {
      // Flushed data cannot be damaged by the cut, and its only content is already in the two
      // states above.
      if (file.Durable == file.Current)
        continue;
      // Each unflushed file is varied in turn while the others are all lost or all there, which
      // avoids every combination. Two unflushed files of 100 bytes have four variants each, so a
      // step offers 2 + 2 * 2 * 4 = 18 candidates before repeats are dropped.
      for (bool othersThere : {false, true})
        for (const auto& [what, bytes] : DataVariants(file)) {
          std::map<std::string, std::string> files = Choose(step.Model, !othersThere);
          files[name] = bytes;
          add(step.Name, name + ": " + what + (othersThere ? ", the rest there" : ""), files);
        }
    }
  }
  return states;
}

std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW(Wide(folder + "*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE)
    return files;
  // FindFirstFileW has already filled in the first entry, so it is handled before the next is
  // asked for.
  do {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      files[Utf8(entry.cFileName)] = FileBytes(folder + Utf8(entry.cFileName));
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  return files;
}

void LayDown(const std::string& folder, const CrashState& state) {
  for (const auto& [name, bytes] : FilesIn(folder)) {
    // DeleteFileW refuses a read-only file, so the attribute is cleared first. Subfolders stay, as
    // FilesIn lists files only.
    SetFileAttributesW(Wide(folder + name).c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(Wide(folder + name).c_str());
  }
  for (const auto& [name, bytes] : state.Files)
    WriteBytes(folder + name, bytes);
}
