// What the game saves in the launch profile between two starts stays there: each test runs the
// launcher two or three times in one folder, with a stand-in game that saves its profile on exit
// as the engine does, and looks at the profile the game was handed at each start.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <thread>

#include "CheckerRun.h"
#include "GameFolder.h"
#include "Handles.h"
#include "StandinSave.h"
#include "UiDriver.h"
#include "WideText.h"

namespace {

const DWORD SaveTimeout = 20000;
const std::string SavesGameProfile =
    "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\nMaxRate=10000\r\n";
const std::string List = "Engine Gamma 1.8\r\n";

// A game folder with the game profile and the list, before its first start.
struct ListedGameFolder : GameFolder {
  explicit ListedGameFolder(const std::string& gameProfile = SavesGameProfile) {
    Write("TacticalOps.ini", gameProfile);
    Write("Halvex.settings", List);
  }
};

// Tells the game how to save on its next exit ("" saves the profile as it read it).
void GameWillSave(const GameFolder& game, const std::string& order) {
  game.Write("standin-save.txt", order);
}

// One start: the launcher runs, the game is started once, saves and ends, and no box appears.
void StartAndPlay(const GameFolder& game, const std::string& what) {
  size_t before = game.GameRuns().size();
  LauncherRun run(game, 300);
  ASSERT_TRUE(run.WaitForExit(SaveTimeout)) << what;
  EXPECT_FALSE(HasDialog(run.ProcessId(), "Halvex Launcher")) << what;
  EXPECT_EQ(game.GameRuns().size(), before + 1) << what;
}

// A value of the profile the game was handed at its last start.
std::string Seen(const GameFolder& game, const std::string& section, const std::string& key) {
  return ProfileValue(game.File("standin-seen.ini"), section, key);
}

// Starts the launcher expecting its one error box; presses OK once the countdown is long past.
DialogView StartExpectingBox(const GameFolder& game, DWORD keepOpenMs) {
  LauncherRun run(game, 300);
  std::optional<DialogView> box = WaitForDialog(run.ProcessId(), "Halvex Launcher", SaveTimeout);
  if (!box) {
    ADD_FAILURE() << "no error box";
    return {};
  }
  Sleep(keepOpenMs);
  PressOk(*box);
  EXPECT_TRUE(run.WaitForExit(SaveTimeout));
  EXPECT_EQ(run.ExitCode(), 0u);
  return *box;
}

// Holds the file open with no sharing, as a virus scanner does, until the object goes.
class Holder {
public:
  explicit Holder(const std::string& path)
      : File(CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {
  }
  bool Holds() const { return bool(File); }

private:
  KernelHandle File;
};

// Writes the file until the small disk is full; false when it is not full after 64 MB (the file
// is not where that disk is).
bool FilledUp(const std::string& path) {
  KernelHandle file(
      CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  const std::string block(65536, 'f');
  DWORD written = 0;
  for (int blocks = 0; blocks < 1024; ++blocks) {
    if (!WriteFile(file.Get(), block.data(), DWORD(block.size()), &written, nullptr))
      return GetLastError() == ERROR_DISK_FULL;
    if (written != block.size()) // the last room taken
      return true;
  }
  return false;
}

} // namespace

// A player name in Cyrillic makes the game save its profile in UTF-16: the next start keeps
// everything the game saved, applies the list, and sets nothing aside.
TEST(GameSaves, AProfileTheGameSavedInUtf16IsKept) {
  ListedGameFolder game;
  GameWillSave(game, "entry=Net|Name|Игорь\nentry=Game|Saved|yes\n");
  StartAndPlay(game, "first start");
  ASSERT_EQ(game.Read("Halvex.ini").rfind("\xFF\xFE", 0), 0u) << "the game saved in UTF-16";

  GameWillSave(game, "");
  StartAndPlay(game, "second start");
  EXPECT_EQ(Seen(game, "Game", "Saved"), "yes");
  EXPECT_EQ(Seen(game, "Engine", "Gamma"), "1.8");
  EXPECT_EQ(Seen(game, "Net", "MaxRate"), "10000");
  EXPECT_FALSE(game.Exists("Halvex.ini.damaged"));
  EXPECT_EQ(game.Read("TacticalOps.ini"), SavesGameProfile);
}

// The game once saved its own profile in UTF-16: it is copied as it is, and both starts keep
// what the game saved in the launch profile.
TEST(GameSaves, AGameProfileInUtf16SeedsAndKeepsTheSaves) {
  ListedGameFolder game(AsciiAsUtf16(SavesGameProfile));
  GameWillSave(game, "encoding=utf16\nentry=Game|Saved|yes\n");
  StartAndPlay(game, "first start");
  EXPECT_EQ(Seen(game, "Engine", "Gamma"), "1.8");
  EXPECT_EQ(Seen(game, "Net", "Name"), "Player");

  GameWillSave(game, "encoding=utf16\nentry=Game|Second|yes\n");
  StartAndPlay(game, "second start");
  EXPECT_EQ(Seen(game, "Game", "Saved"), "yes");
  EXPECT_EQ(Seen(game, "Engine", "Gamma"), "1.8");
  EXPECT_FALSE(game.Exists("Halvex.ini.damaged"));
  EXPECT_EQ(game.Read("TacticalOps.ini"), AsciiAsUtf16(SavesGameProfile));
}

// A crash or power cut while the game rewrote its profile left it empty or as zero bytes: the
// next start brings back what the game had saved before, not a fresh copy of the game profile.
TEST(GameSaves, ASaveCutShortComesBackFromTheLastGoodCopy) {
  for (const char* cut : {"cut=empty\n", "cut=zeros\n"}) {
    ListedGameFolder game;
    GameWillSave(game, "entry=Game|Saved|yes\n");
    StartAndPlay(game, "first start");
    GameWillSave(game, cut);
    StartAndPlay(game, "second start");
    ASSERT_EQ(game.Read("Halvex.ini").find_first_not_of('\0'), std::string::npos) << cut;

    GameWillSave(game, "");
    StartAndPlay(game, "third start");
    EXPECT_EQ(Seen(game, "Game", "Saved"), "yes") << cut;
    EXPECT_EQ(Seen(game, "Engine", "Gamma"), "1.8") << cut;
    EXPECT_EQ(Seen(game, "Net", "MaxRate"), "10000") << cut;
    EXPECT_TRUE(game.Exists("Halvex.ini.damaged")) << cut;
  }
}

// Halvex.ini deleted to reset it, beside the last good copy: a first start hands the game a copy
// of the game profile with the list; the profile the game saved last stays in a file of its own
// through that start and the next, and the checker named that file before.
TEST(GameSaves, ADeletedLaunchProfileIsAFirstStartThatKeepsTheSaves) {
  ListedGameFolder game;
  GameWillSave(game, "entry=Game|Saved|yes\n");
  StartAndPlay(game, "first start");
  ASSERT_TRUE(DeleteFileW(Wide(game.File("Halvex.ini")).c_str()));
  CheckRun check = RunChecker(TestProgramFolder() + "HalvexCheck.exe", game.Path());
  std::string report;
  for (const std::string& line : check.Lines)
    report += line + "\n";
  EXPECT_NE(report.find("is kept as Halvex.ini.before-reset"), std::string::npos) << report;
  GameWillSave(game, "");
  StartAndPlay(game, "the start after the deletion");
  EXPECT_EQ(Seen(game, "Game", "Saved"), "<absent>");
  EXPECT_EQ(Seen(game, "Engine", "Gamma"), "1.8");
  StartAndPlay(game, "one more start");
  EXPECT_EQ(ProfileValue(game.File("Halvex.ini.before-reset"), "Game", "Saved"), "yes");
}

// The player deletes the last key of Halvex.ini in an editor, leaving no final line end, beside
// a last good copy: that looks like a cut, so the start sets the file aside and makes the profile
// anew from the last good copy, and a box names both; the game starts once it is read.
TEST(GameSaves, AnEditThatLooksLikeACutIsSetAsideWithABox) {
  ListedGameFolder game;
  GameWillSave(game, "entry=Game|Saved|yes\n");
  StartAndPlay(game, "first start");
  std::string edited = game.Read("Halvex.ini");
  edited.resize(edited.rfind("\r\n", edited.size() - 3)); // the last line gone, and its line end
  ASSERT_NE(edited.size() % 4096, 0u);
  game.Write("Halvex.ini", edited);
  GameWillSave(game, "");
  LauncherRun run(game, 300);
  std::optional<DialogView> box = WaitForDialog(run.ProcessId(), "Halvex Launcher", SaveTimeout);
  ASSERT_TRUE(box) << "no box for the profile set aside";
  EXPECT_NE(box->Text.find(game.File("Halvex.ini.damaged") + " beiseitegelegt"), std::string::npos)
      << box->Text;
  EXPECT_NE(box->Text.find("aus " + game.File("Halvex.ini.lastgood") + " neu erstellt"),
            std::string::npos)
      << box->Text;
  EXPECT_EQ(game.GameRuns().size(), 1u) << "the game waits for the box";
  PressOk(*box);
  ASSERT_TRUE(run.WaitForExit(SaveTimeout));
  EXPECT_EQ(game.GameRuns().size(), 2u);
  EXPECT_EQ(Seen(game, "Game", "Saved"), "yes");
  EXPECT_EQ(game.Read("Halvex.ini.damaged"), edited);
}

// A last good copy the player marked read-only gives Halvex.ini no mark, through a repair and a
// restore: the game's next save is kept.
TEST(GameSaves, AReadOnlyLastGoodCopyLeavesTheSavesWritable) {
  for (bool restore : {false, true}) {
    const char* what = restore ? "a restore" : "a repair";
    ListedGameFolder game;
    GameWillSave(game, "entry=Game|Saved|yes\n");
    StartAndPlay(game, "first start");
    game.SetReadOnly("Halvex.ini.lastgood");
    if (restore) {
      CheckRun run = RunCheckerWith(TestProgramFolder() + "HalvexCheck.exe",
                                    "--restore \"" + game.Path() + "\"");
      EXPECT_EQ(run.ExitCode, 0u) << what;
    } else {
      game.Write("Halvex.ini", std::string(4096, '\0'));
      StartAndPlay(game, what);
    }
    EXPECT_FALSE(game.IsReadOnly("Halvex.ini")) << what;
    GameWillSave(game, "entry=Game|Saved|again\n");
    StartAndPlay(game, "the start after");
    GameWillSave(game, "");
    StartAndPlay(game, "the start after the game's save");
    EXPECT_EQ(Seen(game, "Game", "Saved"), "again") << what;
  }
}

// The names of the file at path (more than one for a hard link); 0 when it cannot be asked.
DWORD NamesOf(const std::string& path) {
  KernelHandle file(CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  BY_HANDLE_FILE_INFORMATION information{};
  return file && GetFileInformationByHandle(file.Get(), &information) ? information.nNumberOfLinks
                                                                      : 0;
}

// Halvex.ini stays the player's file: who may read and write it (a private 600, a group's 664,
// as Wine shows a file's permissions) and a second name of it come through a start, a repair and
// a restore as they were, and the game's save after each lands in that file.
TEST(GameSaves, ThePlayersFileKeepsItsPermissionsAndItsOtherNames) {
  for (const char* mode : {"600", "664"}) {
    ListedGameFolder game;
    StartAndPlay(game, "first start");
    if (!SetUnixMode(game.File("Halvex.ini"), mode))
      GTEST_SKIP() << "no Unix mode to keep here (Windows keeps a file's security descriptor "
                      "with the file)";
    ASSERT_TRUE(CreateHardLinkW(Wide(game.File("backup.ini")).c_str(),
                                Wide(game.File("Halvex.ini")).c_str(), nullptr));
    for (const char* what : {"a start", "a repair", "a restore"}) {
      std::string said = std::string(mode) + ", " + what;
      GameWillSave(game, "entry=Game|Saved|" + said + "\n");
      if (std::string(what) == "a repair")
        game.Write("Halvex.ini", std::string(4096, '\0'));
      if (std::string(what) == "a restore") {
        CheckRun run = RunCheckerWith(TestProgramFolder() + "HalvexCheck.exe",
                                      "--restore \"" + game.Path() + "\"");
        EXPECT_EQ(run.ExitCode, 0u) << said;
      }
      StartAndPlay(game, said);
      EXPECT_EQ(UnixMode(game.File("Halvex.ini")), mode) << said;
      EXPECT_EQ(NamesOf(game.File("Halvex.ini")), 2u) << said;
      EXPECT_EQ(game.Read("backup.ini"), game.Read("Halvex.ini")) << said;
      EXPECT_EQ(ProfileValue(game.File("backup.ini"), "Game", "Saved"), said);
      EXPECT_EQ(Seen(game, "Engine", "Gamma"), "1.8") << said;
    }
  }
}

// A read-only temporary that a start cut short left by the exact name it builds under: the next
// start removes it and applies the list, with no box.
TEST(GameSaves, AReadOnlyLeftoverIsRemovedAndTheListApplied) {
  ListedGameFolder game;
  GameWillSave(game, "");
  StartAndPlay(game, "first start");
  game.Write("Halvex.ini", SavesGameProfile);
  game.Write("Halvex.ini.halvex-tmp", "[Engine]\r\n");
  game.SetReadOnly("Halvex.ini.halvex-tmp");
  StartAndPlay(game, "the start after");
  EXPECT_EQ(Seen(game, "Engine", "Gamma"), "1.8");
  EXPECT_FALSE(game.Exists("Halvex.ini.halvex-tmp"));
}

// Halvex.ini as a symbolic link to a synced folder stays one: the file it points to gets the list
// and the game's save.
TEST(GameSaves, ALinkedLaunchProfileGetsTheListAndTheSave) {
  TempFolder synced("halvex synced");
  ListedGameFolder game;
  synced.Write("Halvex.ini", SavesGameProfile);
  if (!MadeSymbolicLink(game.File("Halvex.ini"), synced.File("Halvex.ini")))
    GTEST_SKIP() << "this system made no symbolic link (Windows: it needs the right to)";
  std::string target = Resolved(synced.File("Halvex.ini"));
  GameWillSave(game, "entry=Game|Saved|yes\n");
  StartAndPlay(game, "first start");
  EXPECT_EQ(Resolved(game.File("Halvex.ini")), target);
  EXPECT_EQ(ProfileValue(synced.File("Halvex.ini"), "Engine", "Gamma"), "1.8");
  EXPECT_EQ(ProfileValue(synced.File("Halvex.ini"), "Game", "Saved"), "yes");
  RemoveSymbolicLink(game.File("Halvex.ini"));
}

// The disk fills up while the list is written into the profile built aside: Wine's profile
// service then writes part of the file and says nothing. The box says the list was not applied,
// Halvex.ini keeps every section, and the next start, with room on the disk, applies the list.
// On a small file system the suite mounts for this case (HALVEX_SMALL_DISK: its folder, as Wine
// names it; see tests/e2e/on-a-small-disk).
TEST(DiskFull, AFullDiskWhileTheListIsWrittenCostsNoSection) {
  const char* disk = std::getenv("HALVEX_SMALL_DISK");
  if (!disk)
    GTEST_SKIP() << "no small file system was mounted for this case (that needs root)";
  std::string profile;
  for (int section = 0; section < 20; ++section) {
    profile += "[Pkg" + std::to_string(section) + "]\r\n";
    for (int key = 0; key < 40; ++key)
      profile += "Key" + std::to_string(key) + "=value of some length\r\n";
  }
  const std::string value(20000, 'v');
  GameFolder game(std::string(disk), "halvex full disk");
  for (const char* name : {"TacticalOps.ini", "Halvex.ini", "Halvex.ini.lastgood"})
    game.Write(name, profile);
  game.Write("Halvex.settings", "Pkg3 Key7 " + value + "\r\n");
  GameWillSave(game, "");
  // Room for the copy aside and half the value, no more: the profile's rewrite runs out of it.
  // (Wine tells the free room of the drive's root, not of this file system: the disk is filled
  // up, then the room is freed.)
  game.Write("room", std::string(profile.size() + value.size() / 2, 'r'));
  bool full = FilledUp(game.File("filler"));
  if (!full)
    DeleteFileW(Wide(game.File("filler")).c_str());
  ASSERT_TRUE(full) << "the small disk did not fill up: " << game.Path();
  ASSERT_TRUE(DeleteFileW(Wide(game.File("room")).c_str()));

  LauncherRun run(game, 300);
  std::optional<DialogView> box = WaitForDialog(run.ProcessId(), "Halvex Launcher", SaveTimeout);
  ASSERT_TRUE(box) << "no box for the cut profile";
  ASSERT_TRUE(DeleteFileW(Wide(game.File("filler")).c_str())); // room for the game's own files
  EXPECT_NE(box->Text.find(game.File("Halvex.ini") + " kann nicht geschrieben werden"),
            std::string::npos)
      << box->Text;
  EXPECT_NE(box->Text.find("Die Einstellungsliste wurde nicht angewendet"), std::string::npos)
      << box->Text;
  PressOk(*box);
  ASSERT_TRUE(run.WaitForExit(SaveTimeout));
  EXPECT_EQ(game.GameRuns().size(), 1u) << "the game starts on the whole profile";
  EXPECT_EQ(game.Read("Halvex.ini"), profile);
  EXPECT_FALSE(game.Exists("Halvex.ini.halvex-tmp"));

  StartAndPlay(game, "the start with room on the disk");
  EXPECT_NE(game.Read("standin-seen.ini").find("Key7=" + value + "\r\n"), std::string::npos);
  EXPECT_EQ(Seen(game, "Pkg19", "Key39"), "value of some length");
}

// The game profile is held by another program through a whole first start: one box says the
// launch profile cannot be made and the game is not started, so it never makes one from its
// own defaults; once released, the next start makes it and starts the game.
TEST(GameSaves, NoGameOnAProfileItWouldHaveToInvent) {
  ListedGameFolder game;
  GameWillSave(game, "");
  {
    Holder scanner(game.File("TacticalOps.ini"));
    ASSERT_TRUE(scanner.Holds());
    DialogView box = StartExpectingBox(game, 3500); // the countdown is long past when it closes
    EXPECT_EQ(box.Text.rfind(game.File("Halvex.ini") + " kann nicht angelegt werden: ", 0), 0u)
        << box.Text;
    EXPECT_NE(box.Text.find("Das Spiel wurde nicht gestartet; beim nächsten Start wird es "
                            "erneut versucht."),
              std::string::npos)
        << box.Text;
    EXPECT_TRUE(box.HasIcon);
  }
  EXPECT_TRUE(game.GameRuns().empty()) << "the game was started";
  EXPECT_FALSE(game.Exists("Halvex.ini"));

  StartAndPlay(game, "after the release");
  EXPECT_EQ(Seen(game, "Engine", "Gamma"), "1.8");
  EXPECT_EQ(Seen(game, "Net", "MaxRate"), "10000");
  EXPECT_EQ(Seen(game, "URL", "Port"), "<absent>") << "the game's defaults";
}

// Held through a later start: one box names the game profile, nothing is written, and the game
// is started on the launch profile as the last start and the game left it.
TEST(GameSaves, AGameProfileHeldThroughALaterStartIsNamed) {
  ListedGameFolder game;
  GameWillSave(game, "entry=Game|Saved|yes\n");
  StartAndPlay(game, "first start");
  std::string saved = game.Read("Halvex.ini");

  game.Write("Halvex.settings", "Engine Gamma 2.2\r\n");
  GameWillSave(game, "");
  {
    Holder scanner(game.File("TacticalOps.ini"));
    ASSERT_TRUE(scanner.Holds());
    DialogView box = StartExpectingBox(game, 0);
    EXPECT_EQ(box.Text.rfind(game.File("TacticalOps.ini") + " kann nicht gelesen werden: ", 0), 0u)
        << box.Text;
  }
  ASSERT_EQ(game.GameRuns().size(), 2u) << "the game is started all the same";
  EXPECT_EQ(game.Read("standin-seen.ini"), saved);
}

namespace {

// A profile of realistic size: 63 sections, about 36 KB.
const std::string LargeSavedProfile = [] {
  std::string profile;
  for (int section = 0; section < 63; ++section) {
    profile += "[Package.Section" + std::to_string(section) + "]\r\n";
    for (int key = 0; key < 30; ++key)
      profile +=
          "Key" + std::to_string(key) + "=Value" + std::to_string(section * 100 + key) + "\r\n";
  }
  return profile;
}();

// The profile the game was handed has every section of the large profile, the favourite, the
// list applied, and no zero; the last good copy likewise has the favourite and no zero.
void ExpectWholeProfileSeen(const GameFolder& game, const std::string& what) {
  EXPECT_EQ(ZeroCharacterAt(game.Read("standin-seen.ini")), std::string::npos) << what;
  EXPECT_EQ(Seen(game, "Game", "Favourite"), "Tiger") << what;
  EXPECT_EQ(Seen(game, "Engine", "Gamma"), "1.8") << what;
  for (int section = 0; section < 63; ++section)
    EXPECT_EQ(Seen(game, "Package.Section" + std::to_string(section), "Key29"),
              "Value" + std::to_string(section * 100 + 29))
        << what << ", section " << section;
  EXPECT_EQ(ZeroCharacterAt(game.Read("Halvex.ini.lastgood")), std::string::npos) << what;
  EXPECT_EQ(ProfileValue(game.File("Halvex.ini.lastgood"), "Game", "Favourite"), "Tiger") << what;
}

} // namespace

// The game saves twice, then a power cut hits its next save (a zero tail, one zero page, the
// length cut at a 4 KB block in the middle of a line, the same in UTF-16): each next start hands
// the game its favourite and every section, with no zero, and the last good copy stays whole.
// Each start's check looks at the save before it.
TEST(GameSaves, APowerCutInTheGamesSaveCostsNothingSavedBefore) {
  ListedGameFolder game(LargeSavedProfile + "[Engine]\r\nGamma=1.0\r\n");
  GameWillSave(game, "entry=Game|Favourite|Tiger\n");
  StartAndPlay(game, "first start");
  GameWillSave(game, "entry=Game|Second|yes\n");
  StartAndPlay(game, "second start");
  const char* cuts[] = {"cut=zerotail@16384\n",
                        "cut=zeropage@8192\n",
                        "cut=block@24576\n",
                        "encoding=utf16\n",
                        "encoding=utf16\ncut=zerotail@20480\n",
                        "encoding=utf16\ncut=block@53248\n"};
  for (const char* cut : cuts) {
    GameWillSave(game, cut);
    StartAndPlay(game, std::string("a start whose game save is ") + cut);
    ExpectWholeProfileSeen(game, std::string("the start after ") + cut);
  }
  GameWillSave(game, "");
  StartAndPlay(game, "the last start");
  ExpectWholeProfileSeen(game, "the last start");
  EXPECT_EQ(game.Read("TacticalOps.ini"), LargeSavedProfile + "[Engine]\r\nGamma=1.0\r\n");
}

// A player's own edits of the launch profile reach the game as the player left them, over
// several starts: a value changed and saved without a final line end, then sections deleted.
TEST(GameSaves, APlayersHandEditsAreKept) {
  ListedGameFolder game(LargeSavedProfile + "[Engine]\r\nGamma=1.0\r\n");
  GameWillSave(game, "entry=Game|Favourite|Tiger\n");
  StartAndPlay(game, "first start");
  std::string edited = game.Read("Halvex.ini");
  ASSERT_EQ(edited.substr(edited.size() - 2), "\r\n");
  edited.resize(edited.size() - 2); // Notepad keeps no final line end the player did not type
  edited.replace(edited.find("Favourite=Tiger"), 15, "Favourite=Lynx");
  game.Write("Halvex.ini", edited);
  GameWillSave(game, "");
  StartAndPlay(game, "the start after a value changed by hand");
  EXPECT_EQ(Seen(game, "Game", "Favourite"), "Lynx");
  EXPECT_EQ(Seen(game, "Package.Section62", "Key29"), "Value6229");

  std::string trimmed = game.Read("Halvex.ini");
  trimmed.erase(trimmed.find("[Package.Section10]"),
                trimmed.find("[Package.Section40]") - trimmed.find("[Package.Section10]"));
  ASSERT_EQ(trimmed.substr(trimmed.size() - 2), "\r\n");
  game.Write("Halvex.ini", trimmed);
  for (const char* start : {"the start after sections deleted by hand", "the start after"}) {
    StartAndPlay(game, start);
    EXPECT_EQ(Seen(game, "Package.Section20", "Key29"), "<absent>") << start;
    EXPECT_EQ(Seen(game, "Package.Section40", "Key29"), "Value4029") << start;
    EXPECT_EQ(Seen(game, "Game", "Favourite"), "Lynx") << start;
  }
  EXPECT_FALSE(game.Exists("Halvex.ini.damaged"));
  EXPECT_EQ(ProfileValue(game.File("Halvex.ini.lastgood"), "Package.Section20", "Key29"),
            "<absent>");
}

// A save cut at a 4 KB block while its last good copy is held by another program (a scanner, a
// sync tool after a reboot) cannot be judged: the start refuses with a box that names the held
// file, the game is not handed the cut save, and the next start, with nothing held, hands it
// every section.
TEST(GameSaves, ACutSaveWaitsWhileItsLastGoodCopyIsHeld) {
  ListedGameFolder game(LargeSavedProfile + "[Engine]\r\nGamma=1.0\r\n");
  GameWillSave(game, "entry=Game|Favourite|Tiger\n");
  StartAndPlay(game, "first start");
  GameWillSave(game, "cut=block@24576\n");
  StartAndPlay(game, "a start whose game save is cut");
  ASSERT_EQ(game.Read("Halvex.ini").size(), 24576u);
  GameWillSave(game, "");
  {
    Holder scanner(game.File("Halvex.ini.lastgood"));
    ASSERT_TRUE(scanner.Holds());
    size_t runs = game.GameRuns().size();
    DialogView box = StartExpectingBox(game, 3500); // the countdown is long past when it closes
    EXPECT_NE(box.Text.find(game.File("Halvex.ini.lastgood") + " kann nicht gelesen werden"),
              std::string::npos)
        << box.Text;
    EXPECT_NE(box.Text.find("Das Spiel wurde nicht gestartet"), std::string::npos) << box.Text;
    EXPECT_EQ(game.GameRuns().size(), runs) << "the game was handed the cut save";
  }
  StartAndPlay(game, "after the release");
  ExpectWholeProfileSeen(game, "after the release");
}

// A second launcher, started while the first one's game runs (a double-click too many), builds
// its profile aside and is killed in its list (closed from Task Manager); the first game then
// saves and ends. That save is the newest: it stays in Halvex.ini, and it reaches the next game.
TEST(GameSaves, ASecondLauncherKilledInItsListNeverCostsTheNewerSave) {
  ListedGameFolder game;
  GameWillSave(game, "entry=Game|Name|Older\n");
  StartAndPlay(game, "first start");
  std::string longList; // long enough that the second launcher is still in it when killed
  for (int line = 0; line < 3000; ++line)
    longList += "Engine Gamma 1." + std::to_string(line) + "\r\n";
  game.Write("Halvex.settings", longList);

  GameWillSave(game, "from=start\nentry=Game|Name|Newest\n");
  LauncherRun first(game, 20000);
  for (int wait = 0; wait < 600 && game.GameRuns().size() < 2; ++wait)
    Sleep(50);
  ASSERT_EQ(game.GameRuns().size(), 2u) << "the first launcher's game is not running";
  {
    LauncherRun second(game, 100);
    for (int wait = 0; wait < 6000 && !game.Exists("Halvex.ini.halvex-tmp"); ++wait)
      Sleep(10);
    second.Kill();
  }
  ASSERT_TRUE(game.Exists("Halvex.ini.halvex-tmp")) << "the second launcher built nothing aside";
  ASSERT_TRUE(first.WaitForExit(SaveTimeout + 20000));
  EXPECT_EQ(first.ExitCode(), 0u);
  EXPECT_EQ(ProfileValue(game.File("Halvex.ini"), "Game", "Name"), "Newest");
  EXPECT_EQ(ProfileValue(game.File("Halvex.ini.lastgood"), "Game", "Name"), "Newest");

  GameWillSave(game, "");
  StartAndPlay(game, "the next start");
  EXPECT_EQ(Seen(game, "Game", "Name"), "Newest");
  EXPECT_EQ(Seen(game, "Net", "MaxRate"), "10000");
  EXPECT_FALSE(game.Exists("Halvex.ini.halvex-tmp")) << "the next start removes the leftover";
}

// A player backs Halvex.ini up as Halvex.ini.bak (a copy keeps the file's time), then deletes a
// key by hand: the edit reaches the game, and the backup stays as it was.
TEST(GameSaves, APlayersOwnBackupIsNeverTakenForTheLaunchersCopy) {
  ListedGameFolder game;
  GameWillSave(game, "entry=Game|Favourite|Tiger\n");
  StartAndPlay(game, "first start");
  ASSERT_TRUE(CopyFileW(Wide(game.File("Halvex.ini")).c_str(),
                        Wide(game.File("Halvex.ini.bak")).c_str(), TRUE));
  const std::string backup = game.Read("Halvex.ini.bak");
  std::string edited = backup;
  size_t key = edited.find("MaxRate=10000\r\n");
  ASSERT_NE(key, std::string::npos);
  edited.erase(key, 15);
  game.Write("Halvex.ini", edited);
  GameWillSave(game, "");
  StartAndPlay(game, "the start after a key deleted by hand");
  EXPECT_EQ(Seen(game, "Net", "MaxRate"), "<absent>") << "the deleted key came back";
  EXPECT_EQ(Seen(game, "Game", "Favourite"), "Tiger");
  EXPECT_EQ(game.Read("Halvex.ini.bak"), backup);
}

// Files an earlier version left (its copy of Halvex.ini, with its note or without) beside a
// whole, a cut and a zeroed Halvex.ini: none is read, moved or removed, a damaged Halvex.ini is
// set aside whole, and the game is handed the newest whole save.
TEST(GameSaves, NothingAnEarlierVersionLeftIsLost) {
  const std::string lastGood = SavesGameProfile + "[Game]\r\nFavourite=LastGood\r\n";
  const std::string whole = SavesGameProfile + "[Game]\r\nFavourite=Whole\r\n";
  const std::string copy = SavesGameProfile + "[Game]\r\nFavourite=Copy\r\n";
  const std::pair<const char*, std::string> launchProfiles[] = {
      {"whole", whole}, {"cut", lastGood.substr(0, 30)}, {"zeroed", std::string(4096, '\0')}};
  for (const auto& [name, launch] : launchProfiles)
    for (bool note : {false, true}) {
      std::string what = std::string(name) + (note ? ", with the note" : ", without the note");
      ListedGameFolder game;
      game.Write("Halvex.ini", launch);
      game.Write("Halvex.ini.lastgood", lastGood);
      game.Write("Halvex.ini.bak", copy);
      if (note)
        game.Write("Halvex.ini.bak.done", "finished\r\n");
      GameWillSave(game, "");
      if (std::string(name) ==
          "cut") { // ends mid-line as an edit could: the box says where it went
        DialogView box = StartExpectingBox(game, 0);
        EXPECT_NE(box.Text.find("beiseitegelegt"), std::string::npos) << what << ": " << box.Text;
      } else
        StartAndPlay(game, what);
      EXPECT_EQ(Seen(game, "Game", "Favourite"), launch == whole ? "Whole" : "LastGood") << what;
      EXPECT_EQ(Seen(game, "Engine", "Gamma"), "1.8") << what;
      EXPECT_EQ(game.Read("Halvex.ini.bak"), copy) << what;
      EXPECT_EQ(game.Exists("Halvex.ini.bak.done"), note) << what;
      if (launch != whole) {
        EXPECT_EQ(game.Read("Halvex.ini.damaged"), launch) << what;
      }
    }
}
