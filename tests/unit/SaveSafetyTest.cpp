// The game's save is never lost to two failures together: a start that cannot keep a way back
// writes nothing, a copy that cannot be retired is never put back over a later save, a damaged
// launch profile comes back from the last good copy whatever the game profile holds, and the
// last good copy is never replaced by a worse one. Each failure is made to happen through the
// file system seam.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <thread>

#include "Exceptions.h"
#include "FileSystem.h"
#include "GameSave.h"
#include "Handles.h"
#include "MergeLock.h"
#include "OverlayMerge.h"
#include "RecordingFileSystem.h"
#include "StartSteps.h"
#include "TestFiles.h"
#include "WideText.h"

namespace {

const std::string SafetyGameProfile =
    "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\n[Sound]\r\nVolume=5\r\n[Input]\r\nX=1\r\n";
const std::string SafetyPlayed = SafetyGameProfile + "[Game]\r\nFavourite=Tiger\r\n";

// Refuses the operations a test names by the file they concern (the name's ending).
class RefusingFileSystem : public FileSystem {
public:
  std::wstring RefuseMoveFrom, RefuseDeleteOf, RefuseOpenOf, RefuseCopyTo, RefuseFlushOf;
  bool RefuseProfileWrites = false;

  HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition) override {
    if (Matches(path, RefuseOpenOf))
      return SetLastError(ERROR_ACCESS_DENIED), INVALID_HANDLE_VALUE;
    bool flush = access == GENERIC_WRITE && disposition == OPEN_EXISTING;
    if (flush && Matches(path, RefuseFlushOf))
      return SetLastError(ERROR_WRITE_FAULT), INVALID_HANDLE_VALUE;
    return FileSystem::Open(path, access, share, disposition);
  }
  BOOL Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) override {
    if (Matches(to, RefuseCopyTo))
      return SetLastError(ERROR_DISK_FULL), FALSE;
    return FileSystem::Copy(from, to, failIfExists);
  }
  BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags) override {
    if (Matches(from, RefuseMoveFrom))
      return SetLastError(ERROR_SHARING_VIOLATION), FALSE;
    return FileSystem::Move(from, to, flags);
  }
  BOOL Delete(const wchar_t* path) override {
    if (Matches(path, RefuseDeleteOf))
      return SetLastError(ERROR_SHARING_VIOLATION), FALSE;
    return FileSystem::Delete(path);
  }
  BOOL WriteProfile(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                    const wchar_t* path) override {
    if (RefuseProfileWrites && section)
      return SetLastError(ERROR_DISK_FULL), FALSE;
    return FileSystem::WriteProfile(section, key, value, path);
  }
  void Pause(DWORD) override {}

private:
  static bool Matches(const std::wstring& path, const std::wstring& end) {
    return !end.empty() && path.size() >= end.size() &&
           path.compare(path.size() - end.size(), end.size(), end) == 0;
  }
};

struct SafetyPlayedFolder : TempFolder {
  SafetyPlayedFolder() {
    Write("TacticalOps.ini", SafetyGameProfile);
    Write("Halvex.ini", SafetyPlayed);
    Write("Halvex.settings", "Net Name Wolf\r\n");
  }
  OverlayFiles Files() const { return OverlayFiles::In(Path()); }
  // The game runs and saves a new value, in place, as the engine does.
  void GameSaves(const std::string& value) const {
    WritePrivateProfileStringA("Game", "Favourite", value.c_str(), File("Halvex.ini").c_str());
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, File("Halvex.ini").c_str());
  }
};

// Runs a start, returning the message of what it raised ("" when nothing).
std::string StartWith(FileSystem& fileSystem, const SafetyPlayedFolder& folder,
                      const std::function<void(const Exception&)>& check = nullptr) {
  UsingFileSystem using_(fileSystem);
  try {
    RunOverlayMerge(folder.Files());
  } catch (const Exception& error) {
    if (check)
      check(error);
    return error.Message;
  }
  return "";
}

// A start that cannot keep its rollback copy writes nothing into the launch profile and says so,
// naming the file; the game then starts on the profile as it is.
TEST(SaveSafety, AStartWithoutAWayBackWritesNothing) {
  struct Case {
    const char* Name;
    std::function<void(RefusingFileSystem&, const SafetyPlayedFolder&)> Arrange;
    const char* Named;
  };
  const Case cases[] = {
      {"the copy fails (a nearly full disk)",
       [](RefusingFileSystem& fs, const SafetyPlayedFolder&) {
         fs.RefuseCopyTo = L"Halvex.ini.bak.tmp";
       },
       "Halvex.ini.bak"},
      {"a finished start's note that cannot be removed",
       [](RefusingFileSystem& fs, const SafetyPlayedFolder& folder) {
         folder.Write("Halvex.ini.bak.done", "finished\r\n");
         fs.RefuseDeleteOf = L"Halvex.ini.bak.done";
       },
       "Halvex.ini.bak.done"},
      {"a finished start's pair that cannot be retired",
       [](RefusingFileSystem& fs, const SafetyPlayedFolder& folder) {
         folder.Write("Halvex.ini.bak", SafetyPlayed);
         folder.Write("Halvex.ini.bak.done", "finished\r\n");
         fs.RefuseMoveFrom = L"Halvex.ini.bak";
         fs.RefuseDeleteOf = L"Halvex.ini.bak";
       },
       "Halvex.ini.bak"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    SafetyPlayedFolder folder;
    RefusingFileSystem refusing;
    test.Arrange(refusing, folder);
    bool noWayBack = false;
    std::string message = StartWith(refusing, folder, [&](const Exception& error) {
      noWayBack = dynamic_cast<const ENoRollbackCopy*>(&error) != nullptr;
    });
    EXPECT_TRUE(noWayBack) << message;
    EXPECT_EQ(message.rfind(folder.File(test.Named) + " kann nicht angelegt werden: ", 0), 0u)
        << message;
    EXPECT_NE(message.find("Die Einstellungsliste wurde nicht angewendet"), std::string::npos);
    EXPECT_EQ(folder.Read("Halvex.ini"), SafetyPlayed);
    // The copy of a finished start is never put back: the game's next save stays.
    folder.GameSaves("Lion");
    FileSystem plain;
    EXPECT_EQ(StartWith(plain, folder), "");
    EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Game", "Favourite"), "Lion");
    EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Net", "Name"), "Wolf");
  }
}

// A merge that stops at an error, on a start whose copy can be neither retired nor marked as
// finished: the copy is removed once the profile is flushed (or, when even that fails, or the
// profile could not be flushed, the copy stays and the start ends before the game), so it never
// comes back over the game's next save, and a profile not on the disk keeps its way back.
TEST(SaveSafety, AnErrorAndACopyThatCannotBeRetiredNeverCostTheNextSave) {
  struct Case {
    const char* Name;
    bool RemovalRefused, FlushRefused;
  } cases[] = {
      {"the copy can be removed", false, false},
      {"the copy cannot be removed", true, false},
      {"the profile cannot be flushed", false, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    SafetyPlayedFolder folder;
    RefusingFileSystem refusing;
    refusing.RefuseProfileWrites = true;
    refusing.RefuseMoveFrom = L"Halvex.ini.bak";
    refusing.RefuseOpenOf = L"Halvex.ini.bak.done";
    if (test.RemovalRefused)
      refusing.RefuseDeleteOf = L"Halvex.ini.bak";
    if (test.FlushRefused)
      refusing.RefuseFlushOf = L"\\Halvex.ini";
    bool gameStops = false;
    StartWith(refusing, folder, [&](const Exception& error) {
      gameStops = dynamic_cast<const EFCreateError*>(&error) != nullptr;
    });
    bool kept = test.RemovalRefused || test.FlushRefused;
    EXPECT_EQ(gameStops, kept);
    EXPECT_EQ(folder.Exists("Halvex.ini.bak"), kept);
    if (kept)
      continue; // the game is not started, and the copy is of the profile as it still is
    folder.GameSaves("Lion");
    FileSystem plain;
    EXPECT_EQ(StartWith(plain, folder), "");
    EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Game", "Favourite"), "Lion");
  }
}

// A damaged launch profile comes back from a whole last good copy, whatever the game profile
// holds (here: zeroed by a power cut while the game ran without the launcher). The game profile
// is then named as damaged, and never copied.
TEST(SaveSafety, RepairFromTheLastGoodCopyDoesNotDependOnTheGameProfile) {
  const std::string zeroed(4096, '\0'), sectionless = "Gamma=1\r\n";
  const std::string damaged[] = {SafetyPlayed.substr(0, 30) + std::string(8192, '\0'),
                                 "Gamma=2\r\n"};
  for (const std::string& gameProfile : {zeroed, sectionless})
    for (const std::string& launchProfile : damaged) {
      SafetyPlayedFolder folder;
      folder.Write("TacticalOps.ini", gameProfile);
      folder.Write("Halvex.ini", launchProfile);
      folder.Write("Halvex.ini.lastgood", SafetyPlayed);
      FileSystem plain;
      std::string message = StartWith(plain, folder);
      EXPECT_EQ(folder.Read("Halvex.ini"), SafetyPlayed);
      EXPECT_EQ(folder.Read("Halvex.ini.lastgood"), SafetyPlayed);
      EXPECT_EQ(folder.Read("TacticalOps.ini"), gameProfile);
      EXPECT_EQ(message.rfind(folder.File("TacticalOps.ini") + " ist beschädigt: ", 0), 0u)
          << message;
    }
}

// A damaged game profile is never copied into a missing launch profile: the start names it and
// what is wrong with it, and the game is not started.
TEST(SaveSafety, ADamagedGameProfileIsNeverSeeded) {
  SafetyPlayedFolder folder;
  std::string zeroTail = SafetyGameProfile.substr(0, 20) + std::string(100, '\0');
  folder.Write("TacticalOps.ini", zeroTail);
  DeleteFileA(folder.File("Halvex.ini").c_str());
  FileSystem plain;
  bool gameStops = false;
  std::string message = StartWith(plain, folder, [&](const Exception& error) {
    gameStops = dynamic_cast<const EFCreateError*>(&error) != nullptr;
  });
  EXPECT_TRUE(gameStops);
  EXPECT_NE(message.find(folder.File("TacticalOps.ini") +
                         " ist beschädigt: ab Byte 20 enthält die Datei Nullbytes"),
            std::string::npos)
      << message;
  EXPECT_FALSE(folder.Exists("Halvex.ini"));
}

// The last good copy is replaced only by a whole copy: a save with a zeroed page after all its
// sections, or one cut short of its sections, leaves the older copy in place, at a start and at
// the game's end; a profile the player trimmed by hand takes its place.
TEST(SaveSafety, TheLastGoodCopyIsNeverReplacedByAWorseOne) {
  const std::string trimmed = "[Engine]\r\nGamma=1.0\r\n[Game]\r\nFavourite=Tiger\r\n";
  struct Case {
    const char* Name;
    std::string Launch;
    bool Replaces;
  } cases[] = {
      {"a zeroed page after all its sections", SafetyPlayed + std::string(4096, '\0'), false},
      {"cut in the middle of a line", SafetyPlayed.substr(0, 30), false},
      {"trimmed by hand", trimmed, true},
  };
  for (const Case& test : cases)
    for (bool atGameEnd : {false, true}) {
      SCOPED_TRACE(std::string(test.Name) + (atGameEnd ? ", when the game ends" : ", at a start"));
      SafetyPlayedFolder folder;
      folder.Write("Halvex.ini.lastgood", SafetyPlayed);
      folder.Write("Halvex.ini", test.Launch);
      if (atGameEnd) {
        KeepGameSave(folder.Files());
      } else {
        FileSystem plain;
        EXPECT_EQ(StartWith(plain, folder), "");
      }
      EXPECT_EQ(folder.Read("Halvex.ini.lastgood"), test.Replaces ? test.Launch : SafetyPlayed);
      EXPECT_FALSE(folder.Exists("Halvex.ini.bak"));
    }
}

// When the game ends, its save becomes the last good copy, so that a power cut in its next save
// costs nothing it saved before.
TEST(SaveSafety, TheGamesSaveBecomesTheLastGoodCopyWhenItEnds) {
  SafetyPlayedFolder folder;
  FileSystem plain;
  EXPECT_EQ(StartWith(plain, folder), "");
  folder.GameSaves("Lion");
  KeepGameSave(folder.Files());
  EXPECT_EQ(folder.Read("Halvex.ini.lastgood"), folder.Read("Halvex.ini"));
  EXPECT_EQ(ProfileValue(folder.File("Halvex.ini.lastgood"), "Game", "Favourite"), "Lion");
}

// A finished start's copy is older than the game's save that the game's end takes as the last
// good copy: the game's end removes it, and when another program holds it then, the next start
// sees that it is older and removes it too. The newer save stays the last good copy.
TEST(SaveSafety, AFinishedStartsCopyNeverReplacesANewerSave) {
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "the copy is held at the game's end" : "the copy can go");
    SafetyPlayedFolder folder;
    folder.Write("Halvex.ini.bak", SafetyPlayed);
    folder.Write("Halvex.ini.bak.done", "finished\r\n");
    WrittenHoursEarlier(folder.File("Halvex.ini.bak"), 1);
    folder.GameSaves("Lion");
    RefusingFileSystem refusing;
    if (held)
      refusing.RefuseDeleteOf = L"Halvex.ini.bak";
    {
      UsingFileSystem using_(refusing);
      KeepGameSave(folder.Files());
    }
    EXPECT_EQ(folder.Exists("Halvex.ini.bak"), held);
    EXPECT_EQ(folder.Exists("Halvex.ini.bak.done"), held);
    RecordingFileSystem record;
    EXPECT_EQ(StartWith(record, folder), "");
    int moved = record.IndexOf("move Halvex.ini.bak>Halvex.ini.lastgood");
    int ownCopy = record.IndexOf("copy Halvex.ini>Halvex.ini.bak.tmp");
    ASSERT_GE(ownCopy, 0);
    EXPECT_TRUE(moved < 0 || moved > ownCopy) << "the older copy went over the last good copy";
    EXPECT_EQ(ProfileValue(folder.File("Halvex.ini.lastgood"), "Game", "Favourite"), "Lion");
    EXPECT_FALSE(folder.Exists("Halvex.ini.bak"));
  }
}

// The game's end flushes its save at once: while another launcher holds the folder's lock (it
// then keeps the last good copy as it is), and while another program holds the file open.
TEST(SaveSafety, TheGamesEndFlushesItsSaveWhateverHoldsTheFolderOrTheFile) {
  SafetyPlayedFolder folder;
  folder.GameSaves("Lion");
  KernelHandle taken(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  KernelHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::thread otherLauncher([&] {
    MergeLock lock(folder.Path());
    SetEvent(taken.Get());
    WaitForSingleObject(release.Get(), 30000);
  });
  WaitForSingleObject(taken.Get(), 30000);
  KernelHandle holder(CreateFileW(Wide(folder.File("Halvex.ini")).c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr));
  ASSERT_TRUE(holder);
  RecordingFileSystem record;
  {
    UsingFileSystem using_(record);
    KeepGameSave(folder.Files(), 100);
  }
  SetEvent(release.Get());
  otherLauncher.join();
  std::string steps;
  for (const std::string& step : record.Steps)
    steps += step + "\n";
  EXPECT_GE(record.IndexOf("flush Halvex.ini"), 0) << steps;
  EXPECT_FALSE(folder.Exists("Halvex.ini.lastgood"));
}

// Another program (another launcher's game) rewrites a file just before a step copies it: the
// bytes the copy would take are not those the plan judged.
class RewrittenBeforeCopy : public FileSystem {
public:
  RewrittenBeforeCopy(std::string path, std::string bytes)
      : Path(std::move(path)), Bytes(std::move(bytes)) {}
  BOOL Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) override {
    if (!Done && Utf8(from) == Path) {
      Done = true;
      WriteWholeBytes(Path, Bytes);
    }
    return FileSystem::Copy(from, to, failIfExists);
  }
  void Pause(DWORD) override {}

private:
  static void WriteWholeBytes(const std::string& path, const std::string& bytes) {
    KernelHandle file(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    WriteFile(file.Get(), bytes.data(), DWORD(bytes.size()), &written, nullptr);
  }
  std::string Path, Bytes;
  bool Done = false;
};

// What a step copies is what the plan judged: a save rewritten meanwhile, cut short, never
// becomes the last good copy at the game's end nor a start's copy, and a last good copy rewritten
// meanwhile is never restored unjudged. The start that meets it does not start the game.
TEST(SaveSafety, WhatIsCopiedIsWhatWasJudged) {
  const std::string cut = SafetyPlayed.substr(0, 30);
  {
    SCOPED_TRACE("the game's end");
    SafetyPlayedFolder folder;
    folder.Write("Halvex.ini.lastgood", SafetyPlayed);
    folder.GameSaves("Lion");
    RewrittenBeforeCopy rewrite(folder.File("Halvex.ini"), cut);
    {
      UsingFileSystem using_(rewrite);
      KeepGameSave(folder.Files());
    }
    EXPECT_EQ(folder.Read("Halvex.ini.lastgood"), SafetyPlayed);
  }
  {
    SCOPED_TRACE("a start's own copy");
    SafetyPlayedFolder folder;
    folder.Write("Halvex.ini.lastgood", SafetyPlayed);
    RewrittenBeforeCopy rewrite(folder.File("Halvex.ini"), cut);
    EXPECT_NE(StartWith(rewrite, folder,
                        [](const Exception& error) {
                          EXPECT_TRUE(dynamic_cast<const EFCreateError*>(&error)) << error.Message;
                        }),
              "");
    EXPECT_FALSE(folder.Exists("Halvex.ini.bak"));
    EXPECT_EQ(folder.Read("Halvex.ini.lastgood"), SafetyPlayed);
  }
  {
    SCOPED_TRACE("a damaged launch profile the game saves anew before it is set aside");
    SafetyPlayedFolder folder;
    folder.Write("Halvex.ini", std::string(300, '\0'));
    folder.Write("Halvex.ini.lastgood", SafetyPlayed);
    const std::string saved = SafetyGameProfile + "[Game]\r\nFavourite=Lion\r\n";
    RewrittenBeforeCopy rewrite(folder.File("Halvex.ini"), saved);
    EXPECT_NE(StartWith(rewrite, folder,
                        [](const Exception& error) {
                          EXPECT_TRUE(dynamic_cast<const EFCreateError*>(&error)) << error.Message;
                        }),
              "");
    EXPECT_EQ(folder.Read("Halvex.ini"), saved) << "the newer save was replaced unjudged";
  }
  {
    SCOPED_TRACE("a repair");
    SafetyPlayedFolder folder;
    folder.Write("Halvex.ini", std::string(300, '\0'));
    folder.Write("Halvex.ini.lastgood", SafetyPlayed);
    RewrittenBeforeCopy rewrite(folder.File("Halvex.ini.lastgood"), std::string(300, '\0'));
    EXPECT_NE(StartWith(rewrite, folder,
                        [](const Exception& error) {
                          EXPECT_TRUE(dynamic_cast<const EFCreateError*>(&error)) << error.Message;
                        }),
              "");
    EXPECT_EQ(folder.Read("Halvex.ini"), std::string(300, '\0'));
  }
}

} // namespace
