// What a start built goes in place only when it was read back and judged whole, and through a
// rename written to the disk; marks stay with their own files, every leftover of the launcher's
// goes, a linked launch profile stays linked, and every failure names the operation and the file
// that failed. Each case makes its failure happen through the file seam or with real files.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include "FileSteps.h"
#include "GameSave.h"
#include "MergeLock.h"
#include "MessageTexts.h"
#include "RestoreLastGood.h"
#include "SettingsCheck.h"
#include "StartRun.h"
#include "SysUtils.h"
#include "WideText.h"

namespace {

const std::string JudgedSave = SharedGameProfile + "[Game]\r\nFavourite=Tiger\r\n";
const std::string JudgedList = "Net Name Wolf\r\nEngine Gamma 1.8\r\n";

// Rewrites a file's bytes directly, past the seam.
void Overwrite(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, TRUNCATE_EXISTING, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::wstring NameIn(const wchar_t* path) {
  std::wstring full = path ? path : L"";
  return full.substr(full.find_last_of(L'\\') + 1);
}

// The profile built aside comes out as Damage makes it, just before it is flushed: as a write
// that the disk cut short, or a file system that lost a page, would leave it.
class DamagedBuild : public RefusingFileSystem {
public:
  explicit DamagedBuild(std::function<std::string(std::string)> damage)
      : Damage(std::move(damage)) {}
  HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition) override {
    HANDLE file = RefusingFileSystem::Open(path, access, share, disposition);
    if (file != INVALID_HANDLE_VALUE)
      Names[file] = path;
    return file;
  }
  BOOL Flush(HANDLE file) override {
    const std::wstring& path = Names[file];
    if (NameIn(path.c_str()) == L"Halvex.ini.halvex-tmp")
      Overwrite(path, Damage(FileBytes(Utf8(path))));
    return RefusingFileSystem::Flush(file);
  }

private:
  std::function<std::string(std::string)> Damage;
  std::map<HANDLE, std::wstring> Names;
};

std::string Without(std::string bytes, const std::string& part) {
  size_t at = bytes.find(part);
  return at == std::string::npos ? bytes : bytes.erase(at, part.size());
}

std::string Replaced(std::string bytes, const std::string& part, const std::string& by) {
  size_t at = bytes.find(part);
  return at == std::string::npos ? bytes : bytes.replace(at, part.size(), by);
}

void ExpectNoBuildLeft(const TempFolder& folder, const std::string& what) {
  EXPECT_FALSE(folder.Exists("Halvex.ini.halvex-tmp")) << what;
}

TEST(BuiltResult, OnlyAResultThatHoldsItsBaseWholeGoesInPlace) {
  struct DamageCase {
    const char* Name;
    std::function<std::string(std::string)> Damage;
    bool Whole;
  } damages[] = {
      {"cut in the middle of a line", [](std::string b) { return b.substr(0, b.size() - 5); },
       false},
      {"a zero byte", [](std::string b) { return b.replace(10, 1, 1, '\0'); }, false},
      {"a zero byte after every entry",
       [](std::string b) { return b.insert(b.size() - 2, 1, '\0'); }, false},
      {"a section lost", [](std::string b) { return Without(b, "[Audio]\r\nVolume=5\r\n"); },
       false},
      {"an entry lost", [](std::string b) { return Without(b, "MaxRate=10000\r\n"); }, false},
      {"a value changed only", [](std::string b) { return Replaced(b, "Volume=5", "Volume=6"); },
       true},
  };
  struct BaseCase {
    const char* Name;
    FolderLayout Files;
    Raised Refused; // what a result that is not put in place raises
    std::string (*Text)(const std::string&, const std::string&); // and its failure's form
  } bases[] = {
      {"a whole launch profile",
       {{"Halvex.ini", JudgedSave}},
       Raised::ListNotApplied,
       WriteErrorText},
      {"a first start", {}, Raised::GameNotStarted, CreateErrorText}, // no file to write yet
  };
  for (const BaseCase& base : bases)
    for (const DamageCase& damage : damages) {
      std::string what = std::string(base.Name) + ", " + damage.Name;
      TempFolder folder("halvex judged");
      LayOut(folder, base.Files);
      LayOut(folder, {{"TacticalOps.ini", SharedGameProfile}, {"Halvex.settings", JudgedList}});
      std::string built;
      DamagedBuild system([&](std::string bytes) { return built = damage.Damage(bytes); });
      StartOutcome outcome = RunStart(folder.Path(), &system);
      OverlayFiles files = OverlayFiles::In(folder.Path());
      ExpectNoBuildLeft(folder, what);
      if (damage.Whole) {
        EXPECT_EQ(outcome.What, Raised::Nothing) << what << ": " << outcome.Message;
        EXPECT_EQ(folder.Read("Halvex.ini"), built) << what;
        continue;
      }
      EXPECT_EQ(outcome.What, base.Refused) << what << ": " << outcome.Message;
      EXPECT_EQ(outcome.Message.rfind(base.Text(files.LaunchProfile, BuiltDamagedText()), 0), 0u)
          << what << ": " << outcome.Message;
      auto before = base.Files.find("Halvex.ini");
      EXPECT_EQ(folder.Exists("Halvex.ini"), before != base.Files.end()) << what;
      if (before != base.Files.end()) {
        EXPECT_EQ(folder.Read("Halvex.ini"), before->second) << what;
      }
    }
}

// The profile service writes part of the file and stops, saying so or, as Wine does on a full
// disk, not.
class CutWrites : public RefusingFileSystem {
public:
  explicit CutWrites(BOOL says) : Says(says) {}
  BOOL WriteProfile(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                    const wchar_t* path) override {
    BOOL done = RefusingFileSystem::WriteProfile(section, key, value, path);
    if (!section || NameIn(path) != L"Halvex.ini.halvex-tmp")
      return done;
    std::string bytes = FileBytes(Utf8(path));
    Overwrite(path, bytes.substr(0, bytes.size() / 2));
    SetLastError(ERROR_DISK_FULL);
    return Says ? FALSE : TRUE;
  }

private:
  BOOL Says;
};

TEST(BuiltResult, AWriteThatFailsPartWayLeavesTheLaunchProfileAsItWas) {
  for (BOOL says : {TRUE, FALSE}) {
    std::string what = says ? "the write fails, saying why" : "the write cuts the file, silently";
    TempFolder folder("halvex cut write");
    LayOut(folder, {{"TacticalOps.ini", SharedGameProfile},
                    {"Halvex.ini", JudgedSave},
                    {"Halvex.settings", JudgedList}});
    OverlayFiles files = OverlayFiles::In(folder.Path());
    CutWrites system(says);
    StartOutcome outcome = RunStart(folder.Path(), &system);
    // The game starts on the launch profile as it was, whole.
    EXPECT_EQ(outcome.What, Raised::ListNotApplied) << what << ": " << outcome.Message;
    std::string why = says ? SystemErrorMessage(ERROR_DISK_FULL) : BuiltDamagedText();
    EXPECT_EQ(outcome.Message, ListNotAppliedText(WriteErrorText(files.LaunchProfile, why)))
        << what;
    EXPECT_EQ(folder.Read("Halvex.ini"), JudgedSave) << what;
    ExpectNoBuildLeft(folder, what);
    // With room on the disk again, the next start applies the list.
    EXPECT_EQ(RunStart(folder.Path()).What, Raised::Nothing) << what;
    EXPECT_EQ(ProfileValue(files.LaunchProfile, "Net", "Name"), "Wolf") << what;
    EXPECT_EQ(ProfileValue(files.LaunchProfile, "Game", "Favourite"), "Tiger") << what;
  }
}

// Another program's brief hold on the new file refuses a profile write a few times.
class HeldWrites : public RefusingFileSystem {
public:
  explicit HeldWrites(int refusals) : Refusals(refusals) {}
  int Refusals;
  BOOL WriteProfile(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                    const wchar_t* path) override {
    if (section && Refusals != 0) {
      Refusals -= Refusals > 0 ? 1 : 0;
      SetLastError(ERROR_SHARING_VIOLATION);
      return FALSE;
    }
    return RefusingFileSystem::WriteProfile(section, key, value, path);
  }
};

TEST(BuiltResult, ABriefHoldOnAWriteIsWaitedOutALastingOneEndsTheList) {
  TempFolder folder("halvex held write");
  LayOut(folder, {{"TacticalOps.ini", SharedGameProfile},
                  {"Halvex.ini", JudgedSave},
                  {"Halvex.settings", JudgedList}});
  OverlayFiles files = OverlayFiles::In(folder.Path());
  HeldWrites lasting(-1);
  StartOutcome stopped = RunStart(folder.Path(), &lasting);
  EXPECT_EQ(stopped.What, Raised::OtherError);
  EXPECT_EQ(stopped.Message, IniWriteErrorText(files.LaunchProfile));
  EXPECT_EQ(folder.Read("Halvex.ini"), JudgedSave);

  HeldWrites brief(3);
  StartOutcome applied = RunStart(folder.Path(), &brief);
  EXPECT_EQ(applied.What, Raised::Nothing) << applied.Message;
  EXPECT_EQ(ProfileValue(files.LaunchProfile, "Net", "Name"), "Wolf");
  EXPECT_EQ(ProfileValue(files.LaunchProfile, "Engine", "Gamma"), "1.8");
}

// A launch profile that appears while a first start builds (the game, a second launcher without
// the lock) is never replaced by what the start built.
class AppearsWhileBuilt : public RefusingFileSystem {
public:
  BOOL Flush(HANDLE file) override {
    BOOL done = RefusingFileSystem::Flush(file);
    if (!Appeared && Steps.back() == "flush Halvex.ini.halvex-tmp") {
      Appeared = true;
      std::wstring temporary = Folder + L"Halvex.ini";
      HANDLE made =
          CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
      DWORD written = 0;
      WriteFile(made, "[Game]\r\nAppeared=yes\r\n", 22, &written, nullptr);
      CloseHandle(made);
    }
    return done;
  }
  std::wstring Folder;
  bool Appeared = false;
};

TEST(BuiltResult, ALaunchProfileThatAppearsDuringAFirstStartIsNotReplaced) {
  TempFolder folder("halvex appears");
  LayOut(folder, {{"TacticalOps.ini", SharedGameProfile}, {"Halvex.settings", JudgedList}});
  AppearsWhileBuilt system;
  system.Folder = Wide(folder.Path());
  StartOutcome outcome = RunStart(folder.Path(), &system);
  EXPECT_TRUE(system.Appeared);
  EXPECT_EQ(outcome.What, Raised::GameNotStarted) << outcome.Message;
  EXPECT_EQ(folder.Read("Halvex.ini"), "[Game]\r\nAppeared=yes\r\n");
  ExpectNoBuildLeft(folder, "appeared");
}

// The flags of every rename that puts a file in the launch profile's place.
class RecordedRenames : public RefusingFileSystem {
public:
  std::vector<DWORD> IntoLaunchProfile;
  BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags) override {
    if (NameIn(to) == L"Halvex.ini")
      IntoLaunchProfile.push_back(flags);
    return RefusingFileSystem::Move(from, to, flags);
  }
};

// A start and a restore put the profile built in place in one step: a rename written through
// where there is no launch profile yet, else a rewrite of its file in place, flushed, once a copy
// holds its bytes.
TEST(BuiltResult, ThePutInPlaceIsOneRenameWrittenThroughOrOneRewriteFlushed) {
  const struct {
    FolderLayout Files;
    size_t Renames, Rewrites; // of the start and the restore after it
  } layouts[] = {
      {{}, 1, 1},
      {{{"Halvex.ini", JudgedSave}}, 0, 2},
      {{{"Halvex.ini", std::string(300, '\0')}, {"Halvex.ini.lastgood", JudgedSave}}, 0, 2},
  };
  for (const auto& layout : layouts) {
    TempFolder folder("halvex renames");
    LayOut(folder, layout.Files);
    LayOut(folder, {{"TacticalOps.ini", SharedGameProfile}, {"Halvex.settings", JudgedList}});
    RecordedRenames system;
    EXPECT_EQ(RunStart(folder.Path(), &system).What, Raised::Nothing);
    RestoreOutcome restored{};
    {
      UsingFileSystem using_(system);
      restored = RestoreLastGoodCopy(OverlayFiles::In(folder.Path()), 1000);
    }
    EXPECT_TRUE(restored.Restored) << restored.Message;
    EXPECT_EQ(system.IntoLaunchProfile.size(), layout.Renames) << layout.Files.size();
    for (DWORD flags : system.IntoLaunchProfile)
      EXPECT_EQ(flags, DWORD(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
          << layout.Files.size();
    size_t rewrites = 0;
    for (size_t i = 0; i < system.Steps.size(); ++i)
      if (system.Steps[i] == "truncate Halvex.ini") {
        ++rewrites;
        EXPECT_EQ(system.Steps.at(i + 1), "write Halvex.ini");
        EXPECT_EQ(system.Steps.at(i + 2), "flush Halvex.ini");
      }
    EXPECT_EQ(rewrites, layout.Rewrites) << layout.Files.size();
  }
}

// A read-only mark belongs to its own file: a last good copy the player marked read-only gives
// none to the launch profile made from it, and is itself left as it is.
TEST(BuiltResult, AReadOnlyLastGoodCopyGivesTheLaunchProfileNoMark) {
  for (bool restore : {false, true}) {
    std::string what = restore ? "a restore" : "a repair";
    TempFolder folder("halvex marks");
    LayOut(folder, {{"TacticalOps.ini", SharedGameProfile},
                    {"Halvex.ini", restore ? SharedGameProfile : std::string(300, '\0')},
                    {"Halvex.ini.lastgood", JudgedSave},
                    {"Halvex.settings", JudgedList}});
    folder.SetReadOnly("Halvex.ini.lastgood");
    OverlayFiles files = OverlayFiles::In(folder.Path());
    if (restore) {
      RestoreOutcome outcome = RestoreLastGoodCopy(files, 1000);
      EXPECT_TRUE(outcome.Restored) << outcome.Message;
    } else {
      EXPECT_EQ(RunStart(folder.Path()).What, Raised::Nothing) << what;
    }
    EXPECT_FALSE(folder.IsReadOnly("Halvex.ini")) << what;
    EXPECT_EQ(ProfileValue(files.LaunchProfile, "Game", "Favourite"), "Tiger") << what;
    // The game's next save is kept, and the next start builds on it.
    EXPECT_TRUE(
        WritePrivateProfileStringA("Game", "Favourite", "Puma", files.LaunchProfile.c_str()))
        << what;
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, files.LaunchProfile.c_str());
    KeepGameSave(files);
    StartOutcome next = RunStart(folder.Path());
    EXPECT_EQ(next.What, Raised::Nothing) << what << ": " << next.Message;
    EXPECT_EQ(ProfileValue(files.LaunchProfile, "Game", "Favourite"), "Puma") << what;
    EXPECT_TRUE(folder.IsReadOnly("Halvex.ini.lastgood")) << what;
    EXPECT_EQ(folder.Read("Halvex.ini.lastgood"), JudgedSave) << what;
  }
}

TEST(BuiltResult, EveryLeftoverGoesReadOnlyAndByTheExactNameToo) {
  for (const char* leftover : {"Halvex.ini.halvex-tmp", "Halvex.ini.lastgood.halvex-tmp"}) {
    TempFolder folder("halvex leftovers");
    LayOut(folder, {{"TacticalOps.ini", SharedGameProfile},
                    {"Halvex.ini", JudgedSave},
                    {"Halvex.settings", JudgedList},
                    {leftover, "[Engine]\r\n"}});
    folder.SetReadOnly(leftover);
    StartOutcome outcome = RunStart(folder.Path());
    EXPECT_EQ(outcome.What, Raised::Nothing) << leftover << ": " << outcome.Message;
    EXPECT_FALSE(folder.Exists(leftover)) << leftover;
    EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Net", "Name"), "Wolf") << leftover;
    // And a restore removes them too.
    folder.Write("Halvex.ini.lastgood", JudgedSave);
    folder.Write(leftover, "[Engine]\r\n");
    folder.SetReadOnly(leftover);
    RestoreOutcome restored = RestoreLastGoodCopy(OverlayFiles::In(folder.Path()), 1000);
    EXPECT_TRUE(restored.Restored) << leftover << ": " << restored.Message;
    EXPECT_FALSE(folder.Exists(leftover)) << leftover;
  }
}

// Each refusal of a start, made to happen, is named by the operation and the file that failed.
TEST(BuiltResult, EveryFailureNamesWhatFailed) {
  using Operation = RefusingFileSystem::Operation;
  struct Case {
    const char* Name;
    RefusingFileSystem::Rule Rule;
    const char* Named; // the file named; "" for the folder
    std::string (*Text)(const std::string&, const std::string&);
    DWORD Error;
    bool HoldLaunch = false; // another program holds Halvex.ini without sharing
  } cases[] = {
      {"a launch profile held by another program",
       {Operation::Open, "none", 0},
       "Halvex.ini",
       OpenErrorText,
       ERROR_SHARING_VIOLATION,
       true},
      {"a leftover that cannot be removed",
       {Operation::Delete, "Halvex.ini.old.halvex-tmp", ERROR_ACCESS_DENIED},
       "Halvex.ini.old.halvex-tmp",
       RemoveErrorText,
       ERROR_ACCESS_DENIED},
      {"a folder that accepts no new file beside Halvex.ini",
       {Operation::Copy, "Halvex.ini.halvex-tmp", ERROR_ACCESS_DENIED},
       "",
       NewFileErrorText,
       ERROR_ACCESS_DENIED},
      {"the last good copy cannot be replaced",
       {Operation::Move, "Halvex.ini.lastgood", ERROR_DISK_FULL},
       "Halvex.ini.lastgood",
       ReplaceErrorText,
       ERROR_DISK_FULL},
      {"the copy aside held from the moment it appears",
       {Operation::Read, "Halvex.ini.halvex-tmp", ERROR_SHARING_VIOLATION},
       "Halvex.ini",
       OpenErrorText,
       ERROR_SHARING_VIOLATION},
      {"the profile built held when it is read back",
       {Operation::Read, "Halvex.ini.halvex-tmp", ERROR_SHARING_VIOLATION, 1},
       "Halvex.ini",
       OpenErrorText,
       ERROR_SHARING_VIOLATION},
      {"the launch profile cannot be replaced",
       {Operation::Truncate, "Halvex.ini", ERROR_DISK_FULL},
       "Halvex.ini",
       ReplaceErrorText,
       ERROR_DISK_FULL},
  };
  for (const Case& test : cases) {
    TempFolder folder("halvex named");
    LayOut(folder, {{"TacticalOps.ini", SharedGameProfile},
                    {"Halvex.ini", JudgedSave},
                    {"Halvex.ini.lastgood", SharedGameProfile},
                    {"Halvex.ini.old.halvex-tmp", "[Engine]\r\n"},
                    {"Halvex.settings", JudgedList}});
    std::optional<HeldFile> held;
    if (test.HoldLaunch)
      held.emplace(folder.File("Halvex.ini"));
    RefusingFileSystem system({test.Rule});
    StartOutcome outcome = RunStart(folder.Path(), &system);
    held.reset();
    std::string path = folder.Path();
    path = *test.Named ? folder.File(test.Named) : path.substr(0, path.size() - 1); // "": folder
    std::string named = test.Text(path, SystemErrorMessage(test.Error));
    EXPECT_EQ(outcome.Message.rfind(named, 0), 0u) << test.Name << ": " << outcome.Message;
    EXPECT_EQ(folder.Read("Halvex.ini"), JudgedSave) << test.Name;
    ExpectNoBuildLeft(folder, test.Name);
  }
}

// A game folder whose Halvex.ini is a symbolic link to a whole save in a folder of its own. The
// link goes first, while its file is there: a dangling link is listed in no folder, and the
// folder holding it could not be removed.
struct LinkedFolder {
  TempFolder Synced{"halvex synced"};
  TempFolder Folder{"halvex linked"};
  bool Made = false;
  LinkedFolder() {
    Synced.Write("Halvex.ini", JudgedSave);
    LayOut(Folder, {{"TacticalOps.ini", SharedGameProfile}, {"Halvex.settings", JudgedList}});
    Made = MadeSymbolicLink(Folder.File("Halvex.ini"), Synced.File("Halvex.ini"));
  }
  ~LinkedFolder() {
    if (Made)
      RemoveSymbolicLink(Folder.File("Halvex.ini"));
  }
};
const char* const NoSymbolicLinks =
    "this system made no symbolic link (Windows: it needs the right to)";

TEST(BuiltResult, ALinkedLaunchProfileStaysLinked) {
  LinkedFolder linked;
  if (!linked.Made)
    GTEST_SKIP() << NoSymbolicLinks;
  const TempFolder &synced = linked.Synced, &folder = linked.Folder;
  std::string target = Resolved(synced.File("Halvex.ini"));
  ASSERT_EQ(Resolved(folder.File("Halvex.ini")), target);
  OverlayFiles files = OverlayFiles::In(folder.Path());
  StartOutcome outcome = RunStart(folder.Path());
  EXPECT_EQ(outcome.What, Raised::Nothing) << outcome.Message;
  EXPECT_EQ(Resolved(folder.File("Halvex.ini")), target) << "the link became a file of its own";
  EXPECT_EQ(ProfileValue(synced.File("Halvex.ini"), "Net", "Name"), "Wolf");
  EXPECT_FALSE(synced.Exists("Halvex.ini.halvex-tmp"));
  // The game saves through the link; its end keeps that save as the last good copy.
  WritePrivateProfileStringA("Game", "Favourite", "Puma", files.LaunchProfile.c_str());
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, files.LaunchProfile.c_str());
  KeepGameSave(files);
  EXPECT_EQ(RunStart(folder.Path()).What, Raised::Nothing);
  EXPECT_EQ(Resolved(folder.File("Halvex.ini")), target);
  EXPECT_EQ(ProfileValue(synced.File("Halvex.ini"), "Game", "Favourite"), "Puma");
  EXPECT_EQ(ProfileValue(files.LastGoodCopy, "Game", "Favourite"), "Puma");
}

// The folder of the file a linked Halvex.ini points to takes no new file: the box names that
// folder and what failed there, not the file that exists as one that cannot be created.
TEST(BuiltResult, ALinkedFilesFolderThatTakesNoNewFileIsNamed) {
  LinkedFolder linked;
  if (!linked.Made)
    GTEST_SKIP() << NoSymbolicLinks;
  RefusingFileSystem system(
      {{RefusingFileSystem::Operation::Copy, "Halvex.ini.halvex-tmp", ERROR_ACCESS_DENIED}});
  StartOutcome outcome = RunStart(linked.Folder.Path(), &system);
  std::string folder = linked.Synced.Path();
  folder.pop_back(); // its separator
  EXPECT_EQ(outcome.What, Raised::ListNotApplied) << outcome.Message;
  EXPECT_EQ(
      outcome.Message.rfind(NewFileErrorText(folder, SystemErrorMessage(ERROR_ACCESS_DENIED)), 0),
      0u)
      << outcome.Message;
  EXPECT_EQ(linked.Synced.Read("Halvex.ini"), JudgedSave);
}

// A repair while the game profile is damaged builds from the last good copy and applies no list:
// a step after the copy that fails takes the copy with it all the same.
TEST(BuiltResult, ACopyWithoutAListGoesWhenALaterStepFails) {
  TempFolder folder("halvex no list");
  const std::string zeros(300, '\0');
  LayOut(folder, {{"TacticalOps.ini", zeros},
                  {"Halvex.ini", zeros},
                  {"Halvex.ini.lastgood", JudgedSave},
                  {"Halvex.settings", JudgedList}});
  RefusingFileSystem system(
      {{RefusingFileSystem::Operation::Flush, "Halvex.ini.halvex-tmp", ERROR_DISK_FULL}});
  StartOutcome outcome = RunStart(folder.Path(), &system);
  OverlayFiles files = OverlayFiles::In(folder.Path());
  EXPECT_EQ(outcome.What, Raised::GameNotStarted) << outcome.Message;
  EXPECT_EQ(outcome.Message.rfind(FlushErrorText(files.LaunchProfile, ""), 0), 0u)
      << outcome.Message;
  EXPECT_EQ(folder.Read("Halvex.ini"), zeros);
  ExpectNoBuildLeft(folder, "a plan without a list");
}

// What the checker reports for the folder, a line each.
std::string CheckerReport(const std::string& folder) {
  std::string report;
  for (const std::string& line : CheckSettings(OverlayFiles::In(folder)).Lines)
    report += line + "\n";
  return report;
}

// A hard-linked launch profile is replaced by a new file, as every start's rename replaces it:
// its other name keeps the profile as it was, and the checker says so beforehand.
// A start whose Halvex.ini links to a file elsewhere writes in that file's folder, so it takes
// that folder's merge lock too: while another start writing that file holds it (a start of
// another game folder linked to the same file), this one reads nothing; once it is free, it
// applies its list to the file as that start left it.
class FirstReadAfter : public FileSystem {
public:
  std::atomic<bool> Released = false, ReadWhileHeld = false;
  HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition) override {
    if (!Released)
      ReadWhileHeld = true;
    return FileSystem::Open(path, access, share, disposition);
  }
};

TEST(BuiltResult, AStartTakesTheLockOfTheFolderItWritesIn) {
  LinkedFolder linked;
  if (!linked.Made)
    GTEST_SKIP() << NoSymbolicLinks;
  FirstReadAfter system;
  StartOutcome outcome;
  std::optional<MergeLock> other(std::in_place, linked.Synced.Path());
  ASSERT_TRUE(other->Held());
  std::thread start([&] { outcome = RunStart(linked.Folder.Path(), &system); });
  Sleep(1000); // time enough for a start that does not wait to read its folder
  linked.Synced.Write("Halvex.ini", JudgedSave + "[Other]\r\nWritten=yes\r\n");
  system.Released = true;
  other.reset();
  start.join();
  EXPECT_FALSE(system.ReadWhileHeld) << "the start read its folder while the file's was locked";
  EXPECT_EQ(outcome.What, Raised::Nothing) << outcome.Message;
  EXPECT_EQ(ProfileValue(linked.Synced.File("Halvex.ini"), "Net", "Name"), "Wolf");
  EXPECT_EQ(ProfileValue(linked.Synced.File("Halvex.ini"), "Other", "Written"), "yes");
}

// Another program changes the profile built aside after its judgement, just before it goes in
// place: what goes in place is only ever what was judged, so nothing does.
class ChangedAfterJudgement : public RefusingFileSystem {
public:
  HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition) override {
    bool putInPlace = NameIn(path) == L"Halvex.ini.halvex-tmp" && access == GENERIC_READ &&
                      !(share & FILE_SHARE_WRITE);
    if (putInPlace && !Changed) {
      Changed = true;
      KernelHandle built(
          CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
      DWORD written = 0;
      WriteFile(built.Get(), "Injected=1\r\n", 12, &written, nullptr);
    }
    return RefusingFileSystem::Open(path, access, share, disposition);
  }
  bool Changed = false;
};

TEST(BuiltResult, AProfileBuiltThatChangedAfterItsJudgementIsNotPutInPlace) {
  for (bool firstStart : {false, true}) {
    std::string what = firstStart ? "a first start" : "a later start";
    TempFolder folder("halvex changed");
    LayOut(folder, {{"TacticalOps.ini", SharedGameProfile}, {"Halvex.settings", JudgedList}});
    if (!firstStart)
      folder.Write("Halvex.ini", JudgedSave);
    ChangedAfterJudgement system;
    StartOutcome outcome = RunStart(folder.Path(), &system);
    ASSERT_TRUE(system.Changed) << what;
    EXPECT_EQ(outcome.What, firstStart ? Raised::GameNotStarted : Raised::ListNotApplied) << what;
    std::string named =
        WriteErrorText(folder.File("Halvex.ini"), SystemErrorMessage(ErrorBuiltDamaged));
    EXPECT_EQ(outcome.Message.rfind(named, 0), 0u) << what << ": " << outcome.Message;
    EXPECT_EQ(folder.Exists("Halvex.ini"), !firstStart) << what;
    if (!firstStart) {
      EXPECT_EQ(folder.Read("Halvex.ini"), JudgedSave) << what;
    }
    ExpectNoBuildLeft(folder, what);
  }
}

// The launch profile's file rewritten in place meets a full disk part-way: the write is undone,
// the profile as it was, and the game starts on it; where the undo fails too, the file is torn,
// the game is not started, and the next start repairs it from the last good copy, which holds
// its bytes, with the list applied.
class FullWhileRewritten : public RefusingFileSystem {
public:
  explicit FullWhileRewritten(int failing) : Failing(failing) {}
  BOOL Write(HANDLE file, const void* buffer, DWORD size, DWORD* written) override {
    if (Failing == 0 || !Rewriting.count(file))
      return RefusingFileSystem::Write(file, buffer, size, written);
    --Failing;
    RefusingFileSystem::Write(file, buffer, size / 2, written); // part of it reaches the file
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  BOOL Truncate(HANDLE file) override {
    Rewriting.insert(file);
    return RefusingFileSystem::Truncate(file);
  }

private:
  int Failing;
  std::set<HANDLE> Rewriting;
};

TEST(BuiltResult, ARewriteThatFailsPartWayIsUndoneOrRepairedByTheNextStart) {
  for (bool undoFails : {false, true}) {
    std::string what = undoFails ? "the undo fails too" : "undone";
    TempFolder folder("halvex rewrite");
    LayOut(folder, {{"TacticalOps.ini", SharedGameProfile},
                    {"Halvex.ini", JudgedSave},
                    {"Halvex.settings", JudgedList}});
    FullWhileRewritten system(undoFails ? 2 : 1);
    StartOutcome outcome = RunStart(folder.Path(), &system);
    std::string named =
        ReplaceErrorText(folder.File("Halvex.ini"), SystemErrorMessage(ERROR_DISK_FULL));
    EXPECT_EQ(outcome.Message.rfind(named, 0), 0u) << what << ": " << outcome.Message;
    EXPECT_EQ(outcome.What, undoFails ? Raised::GameNotStarted : Raised::ListNotApplied) << what;
    EXPECT_EQ(folder.Read("Halvex.ini.lastgood"), JudgedSave) << what;
    if (!undoFails) {
      EXPECT_EQ(folder.Read("Halvex.ini"), JudgedSave) << what;
    }
    ExpectNoBuildLeft(folder, what);

    EXPECT_EQ(RunStart(folder.Path()).What, Raised::Nothing) << what << ": the next start";
    EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Net", "Name"), "Wolf") << what;
    EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Game", "Favourite"), "Tiger") << what;
  }
}

// Who may read and write the launch profile comes through a start, a repair and a restore as it
// was: under Wine, the file's Unix mode (a private 600, a group's 664), which a file made anew
// would not have.
TEST(BuiltResult, TheLaunchProfilesPermissionsComeThroughAStartARepairAndARestore) {
  for (const char* mode : {"600", "664"}) {
    TempFolder folder("halvex modes");
    LayOut(folder, {{"TacticalOps.ini", SharedGameProfile},
                    {"Halvex.ini", JudgedSave},
                    {"Halvex.settings", JudgedList}});
    if (!SetUnixMode(folder.File("Halvex.ini"), mode))
      GTEST_SKIP() << "no Unix mode here (Windows keeps a file's security descriptor with it)";
    for (const char* what : {"a start", "a repair", "a restore"}) {
      std::string said = std::string(mode) + ", " + what;
      if (std::string(what) == "a repair")
        folder.Write("Halvex.ini", std::string(300, '\0'));
      if (std::string(what) == "a restore") {
        RestoreOutcome outcome = RestoreLastGoodCopy(OverlayFiles::In(folder.Path()), 1000);
        EXPECT_TRUE(outcome.Restored) << said << ": " << outcome.Message;
      } else {
        EXPECT_EQ(RunStart(folder.Path()).What, Raised::Nothing) << said;
      }
      EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Game", "Favourite"), "Tiger") << said;
      EXPECT_EQ(UnixMode(folder.File("Halvex.ini")), mode) << said;
    }
  }
}

// A second name of the launch profile's file stays one with it: a start and a repair write the
// new profile into the file, and the checker says so first.
TEST(BuiltResult, AHardLinkStaysOneFileAndTheCheckerSaysSo) {
  for (bool repair : {false, true}) {
    std::string what = repair ? "a repair" : "a start";
    TempFolder folder("halvex hard link");
    LayOut(folder, {{"TacticalOps.ini", SharedGameProfile},
                    {"Halvex.ini", repair ? std::string(300, '\0') : JudgedSave},
                    {"Halvex.ini.lastgood", JudgedSave},
                    {"Halvex.settings", JudgedList}});
    ASSERT_TRUE(CreateHardLinkW(Wide(folder.File("other name.ini")).c_str(),
                                Wide(folder.File("Halvex.ini")).c_str(), nullptr));
    std::string report = CheckerReport(folder.Path());
    EXPECT_NE(report.find("Halvex.ini is a file of 2 names (a hard link): the next start writes "
                          "the new profile into that file"),
              std::string::npos)
        << what << ": " << report;
    EXPECT_EQ(RunStart(folder.Path()).What, Raised::Nothing) << what;
    EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Net", "Name"), "Wolf") << what;
    EXPECT_EQ(folder.Read("other name.ini"), folder.Read("Halvex.ini")) << what;
    KernelHandle file = OpenToAsk(folder.File("Halvex.ini"));
    BY_HANDLE_FILE_INFORMATION information{};
    ASSERT_TRUE(GetFileInformationByHandle(file.Get(), &information)) << what;
    EXPECT_EQ(information.nNumberOfLinks, 2u) << what;
  }
}

// What the checker says of the folders a start now treats otherwise, before that start.
TEST(BuiltResult, TheCheckerSaysWhatTheNextStartDoes) {
  struct Case {
    const char* Name;
    FolderLayout Files;
    const char* ReadOnly;
    std::string Said;
  } cases[] = {
      {"a missing launch profile beside a last good copy",
       {{"Halvex.ini.lastgood", JudgedSave}},
       nullptr,
       "is kept as Halvex.ini.before-reset, which no later save replaces; to go back to it, "
       "rename it to Halvex.ini."},
      {"a read-only last good copy",
       {{"Halvex.ini", JudgedSave}, {"Halvex.ini.lastgood", SharedGameProfile}},
       "Halvex.ini.lastgood",
       "The last good copy Halvex.ini.lastgood is read-only: the launcher leaves it as it is and "
       "no longer keeps it current"},
      {"a read-only leftover by the exact name",
       {{"Halvex.ini", JudgedSave}, {"Halvex.ini.halvex-tmp", "[Engine]\r\n"}},
       "Halvex.ini.halvex-tmp",
       "Halvex.ini.halvex-tmp was left by a start that was cut short: it holds nothing of yours, "
       "and the next start removes it."},
  };
  for (const Case& test : cases) {
    TempFolder folder("halvex checker notes");
    LayOut(folder, test.Files);
    LayOut(folder, {{"TacticalOps.ini", SharedGameProfile}, {"Halvex.settings", JudgedList}});
    if (test.ReadOnly)
      folder.SetReadOnly(test.ReadOnly);
    std::string report = CheckerReport(folder.Path());
    EXPECT_NE(report.find(test.Said), std::string::npos) << test.Name << "\n" << report;
  }
  // A symbolic link: the file it points to is named.
  LinkedFolder linked;
  if (!linked.Made)
    GTEST_SKIP() << NoSymbolicLinks;
  std::string report = CheckerReport(linked.Folder.Path());
  EXPECT_NE(report.find("Halvex.ini is a link to "), std::string::npos) << report;
  EXPECT_NE(report.find("so the link stays"), std::string::npos) << report;
}

} // namespace
