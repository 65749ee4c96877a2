// The game's save is never lost: a damaged launch profile comes back from the last good copy
// whatever the game profile holds, a damaged game profile is never copied, the last good copy is
// never replaced by a worse one, the game's end flushes its save whatever holds it, and what a
// step copies or replaces is what was judged. Each failure is made to happen through the file
// system seam.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "FileSystem.h"
#include "GameSave.h"
#include "Handles.h"
#include "MergeLock.h"
#include "RecordingFileSystem.h"
#include "StartRun.h"
#include "WideText.h"

namespace {

const std::string SafetyPlayed = SharedGameProfile + "[Game]\r\nFavourite=Tiger\r\n";

struct SafetyPlayedFolder : TempFolder {
  SafetyPlayedFolder() {
    Write("TacticalOps.ini", SharedGameProfile);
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
      std::string message = RunStart(folder.Path()).Message;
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
  std::string zeroTail = SharedGameProfile.substr(0, 20) + std::string(100, '\0');
  folder.Write("TacticalOps.ini", zeroTail);
  DeleteFileA(folder.File("Halvex.ini").c_str());
  StartOutcome outcome = RunStart(folder.Path());
  const std::string& message = outcome.Message;
  EXPECT_EQ(outcome.What, Raised::GameNotStarted);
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
        EXPECT_EQ(RunStart(folder.Path()).Message, "");
      }
      EXPECT_EQ(folder.Read("Halvex.ini.lastgood"), test.Replaces ? test.Launch : SafetyPlayed);
      EXPECT_FALSE(folder.Exists("Halvex.ini.lastgood.halvex-tmp"));
    }
}

// When the game ends, its save becomes the last good copy, so that a power cut in its next save
// costs nothing it saved before.
TEST(SaveSafety, TheGamesSaveBecomesTheLastGoodCopyWhenItEnds) {
  SafetyPlayedFolder folder;
  EXPECT_EQ(RunStart(folder.Path()).Message, "");
  folder.GameSaves("Lion");
  KeepGameSave(folder.Files());
  EXPECT_EQ(folder.Read("Halvex.ini.lastgood"), folder.Read("Halvex.ini"));
  EXPECT_EQ(ProfileValue(folder.File("Halvex.ini.lastgood"), "Game", "Favourite"), "Lion");
}

// The launcher removes only the temporaries of its own pattern that a step cut short left; a file
// the player made, whatever its name, stays byte for byte.
TEST(SaveSafety, OnlyTheLaunchersOwnLeftoversGo) {
  SafetyPlayedFolder folder;
  const char* leftovers[] = {"Halvex.ini.halvex-tmp", "Halvex.ini.lastgood.halvex-tmp",
                             "Halvex.ini.damaged.2.halvex-tmp",
                             "halvex.ini.before-restore.HALVEX-TMP"};
  const char* players[] = {"Halvex.ini.bak", "Halvex.ini.bak.done",       "Halvex.ini.tmp",
                           "Halvex.ini.old", "Halvex.ini.halvex-tmp.txt", "notes.halvex-tmp"};
  for (const char* name : leftovers)
    folder.Write(name, "[Engine]\r\nGa");
  for (const char* name : players)
    folder.Write(name, std::string("kept: ") + name);
  EXPECT_EQ(RunStart(folder.Path()).Message, "");
  for (const char* name : leftovers)
    EXPECT_FALSE(folder.Exists(name)) << name;
  for (const char* name : players)
    EXPECT_EQ(FileBytes(folder.File(name)), std::string("kept: ") + name) << name;
  EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Net", "Name"), "Wolf");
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
    if (!AtFlushOf.empty() || Done || Utf8(from) != Path)
      return FileSystem::Copy(from, to, failIfExists);
    Done = true;
    WriteWholeBytes(Path, Bytes);
    return FileSystem::Copy(from, to, failIfExists);
  }
  // Rewrites the file when this other one is opened to be flushed instead.
  std::string AtFlushOf;
  HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD disposition) override {
    bool flush = access == GENERIC_WRITE && disposition == OPEN_EXISTING;
    if (!Done && flush && Utf8(path) == AtFlushOf) {
      Done = true;
      WriteWholeBytes(Path, Bytes);
    }
    return FileSystem::Open(path, access, share, disposition);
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
    SCOPED_TRACE("the launch profile as a start copies it aside");
    SafetyPlayedFolder folder;
    folder.Write("Halvex.ini.lastgood", SafetyPlayed);
    RewrittenBeforeCopy rewrite(folder.File("Halvex.ini"), cut);
    StartOutcome outcome = RunStart(folder.Path(), &rewrite);
    EXPECT_EQ(outcome.What, Raised::GameNotStarted) << outcome.Message;
    EXPECT_FALSE(folder.Exists("Halvex.ini.halvex-tmp"));
    EXPECT_EQ(folder.Read("Halvex.ini"), cut) << "the rewritten file was replaced unjudged";
    EXPECT_EQ(folder.Read("Halvex.ini.lastgood"), SafetyPlayed);
  }
  // Rewritten in place (its bytes kept as the last good copy first), or renamed over where no
  // copy holds them (a read-only last good copy, older than the save).
  for (bool renamed : {false, true}) {
    SCOPED_TRACE(renamed
                     ? "the launch profile saved anew while the start builds aside, renamed over"
                     : "the launch profile saved anew while the start builds aside");
    SafetyPlayedFolder folder;
    if (renamed) {
      folder.Write("Halvex.ini.lastgood", SharedGameProfile);
      folder.SetReadOnly("Halvex.ini.lastgood");
    }
    const std::string saved = SharedGameProfile + "[Game]\r\nFavourite=Lion\r\n";
    RewrittenBeforeCopy rewrite(folder.File("Halvex.ini"), saved);
    rewrite.AtFlushOf = folder.File("Halvex.ini.halvex-tmp");
    StartOutcome outcome = RunStart(folder.Path(), &rewrite);
    EXPECT_EQ(outcome.What, Raised::GameNotStarted);
    EXPECT_EQ(outcome.Message,
              folder.File("Halvex.ini") + " kann nicht ersetzt werden: " + ChangedSinceReadText());
    EXPECT_EQ(folder.Read("Halvex.ini"), saved) << "the newer save was replaced";
    EXPECT_FALSE(folder.Exists("Halvex.ini.halvex-tmp"));
  }
  {
    SCOPED_TRACE("a damaged launch profile the game saves anew before it is set aside");
    SafetyPlayedFolder folder;
    folder.Write("Halvex.ini", std::string(300, '\0'));
    folder.Write("Halvex.ini.lastgood", SafetyPlayed);
    const std::string saved = SharedGameProfile + "[Game]\r\nFavourite=Lion\r\n";
    RewrittenBeforeCopy rewrite(folder.File("Halvex.ini"), saved);
    StartOutcome outcome = RunStart(folder.Path(), &rewrite);
    EXPECT_EQ(outcome.What, Raised::GameNotStarted) << outcome.Message;
    EXPECT_EQ(folder.Read("Halvex.ini"), saved) << "the newer save was replaced unjudged";
  }
  {
    SCOPED_TRACE("a repair");
    SafetyPlayedFolder folder;
    folder.Write("Halvex.ini", std::string(300, '\0'));
    folder.Write("Halvex.ini.lastgood", SafetyPlayed);
    RewrittenBeforeCopy rewrite(folder.File("Halvex.ini.lastgood"), std::string(300, '\0'));
    StartOutcome outcome = RunStart(folder.Path(), &rewrite);
    EXPECT_EQ(outcome.What, Raised::GameNotStarted) << outcome.Message;
    EXPECT_EQ(folder.Read("Halvex.ini"), std::string(300, '\0'));
  }
}

} // namespace
