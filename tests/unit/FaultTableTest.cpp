// Every file operation of a start, failed in turn: for each k, the k-th operation fails (once, or
// from then on) with a sharing violation, access denied or a full disk; then, unless the failing
// start ended before the game, the game runs and saves; then an ordinary start follows. Whatever
// failed, the game profile is untouched, the failing start either reports an error or finishes
// with a whole launch profile (what it began from, the game's saves included, with every
// applicable list line), and the start after it leaves a whole launch profile with the list
// applied, the game's save of the session between kept, and nothing behind. A failure counts as
// reported only where the player is told and nothing is lost afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <map>
#include <optional>

#include "FailingFileSystem.h"
#include "StartRun.h"

namespace {

const std::string& TableGameProfile = SharedGameProfile;
const std::string GameEntry = "[Game]\r\nWrittenByTheGame=yes\r\n";
const std::string Settings = "Engine Gamma 1.8\r\nNet Name Wolf\r\nNo Such 1\r\n";
const std::map<std::string, std::string> Listed = {{"engine|gamma", "1.8"}, {"net|name", "Wolf"}};

const std::string GameSave = "[Video]\r\nResolution=1024x768\r\n"; // saved since the last start

// The text of a profile of ASCII letters, whichever way it is stored.
std::string Text(const std::string& bytes) {
  if (bytes.rfind("\xFF\xFE", 0) != 0)
    return bytes;
  std::string text;
  for (size_t i = 2; i < bytes.size(); i += 2)
    text += bytes[i];
  return text;
}

struct Start {
  const char* Name;
  FolderLayout Files; // besides the game profile and the list; a Halvex.ini.bak is a player's own
  std::string Base;   // what the launch profile must hold besides the list
};

const Start Starts[] = {
    {"first start", {}, TableGameProfile},
    {"later start", {{"Halvex.ini", TableGameProfile + GameEntry}}, TableGameProfile + GameEntry},
    {"beside a Halvex.ini.bak",
     {{"Halvex.ini", TableGameProfile + GameEntry}, {"Halvex.ini.bak", "[Engine]\r\nGam"}},
     TableGameProfile + GameEntry},
    {"after a game save",
     {{"Halvex.ini", TableGameProfile + GameEntry + GameSave},
      {"Halvex.ini.lastgood", TableGameProfile + GameEntry}},
     TableGameProfile + GameEntry + GameSave},
    {"damaged, with a last good copy",
     {{"Halvex.ini", std::string(200, '\0')},
      {"Halvex.ini.lastgood", TableGameProfile + GameEntry}},
     TableGameProfile + GameEntry},
    {"UTF-16 launch profile",
     {{"Halvex.ini", AsciiAsUtf16(TableGameProfile + GameEntry)}},
     TableGameProfile + GameEntry},
};

// Whether every entry of the base is in the profile, with the listed values where asked.
bool Holds(const std::string& profile, const std::string& base, bool listApplied) {
  std::map<std::string, std::string> entries = ProfileEntries(Text(profile));
  for (const auto& [name, value] : ProfileEntries(base)) {
    auto found = entries.find(name);
    auto listed = Listed.find(name);
    if (found == entries.end())
      return false;
    if (listApplied && found->second != (listed != Listed.end() ? listed->second : value))
      return false;
  }
  return true;
}

void LayOutStart(const TempFolder& folder, const Start& start) {
  LayOut(folder, start.Files);
  LayOut(folder, {{"TacticalOps.ini", TableGameProfile}, {"Halvex.settings", Settings}});
}

// The game runs and saves a setting of this session, in place, as the engine does.
const std::string SessionSave = "[Played]\r\nSession=2\r\n";
void GamePlaysAndSaves(const TempFolder& folder) {
  if (!folder.Exists("Halvex.ini"))
    return;
  WritePrivateProfileStringA("Played", "Session", "2", folder.File("Halvex.ini").c_str());
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, folder.File("Halvex.ini").c_str());
}

struct Outcome {
  int Reported = 0, Finished = 0, SilentlyPartial = 0, LostAfterNextStart = 0;
};

TEST(FaultTable, NoFailedFileOperationCostsTheLaunchProfile) {
  const std::pair<DWORD, const char*> errors[] = {{ERROR_SHARING_VIOLATION, "sharing violation"},
                                                  {ERROR_ACCESS_DENIED, "access denied"},
                                                  {ERROR_DISK_FULL, "disk full"}};
  std::printf("| start | error | fails | operations | reported | finished whole | silently "
              "partial | lost after the next start |\n|---|---|---|---|---|---|---|---|\n");
  for (const Start& start : Starts) {
    FailingFileSystem counting;
    {
      TempFolder folder("halvex faults");
      LayOutStart(folder, start);
      ASSERT_EQ(RunStart(folder.Path(), &counting).What, Raised::Nothing)
          << start.Name << ": a clean start";
    }
    for (auto [error, errorName] : errors)
      for (bool fromThenOn : {false, true}) {
        Outcome outcome;
        for (int k = 1; k <= counting.Count; ++k) {
          TempFolder folder("halvex faults");
          LayOutStart(folder, start);
          FailingFileSystem failing;
          failing.FailAt = k;
          failing.FromThenOn = fromThenOn;
          failing.Error = error;
          Raised told = RunStart(folder.Path(), &failing).What;
          bool reported = told != Raised::Nothing;
          std::string what = std::string(start.Name) + ", " + errorName + ", operation " +
                             std::to_string(k) + (fromThenOn ? " on" : " once");
          EXPECT_EQ(folder.Read("TacticalOps.ini"), TableGameProfile) << what;
          bool whole =
              folder.Exists("Halvex.ini") && Holds(folder.Read("Halvex.ini"), start.Base, true);
          outcome.Finished += !reported && whole;
          outcome.SilentlyPartial += !reported && !whole;
          EXPECT_TRUE(reported || whole) << what << ": finished with a launch profile that is not "
                                         << "whole:\n"
                                         << folder.Read("Halvex.ini");

          bool played = told != Raised::GameNotStarted && folder.Exists("Halvex.ini");
          if (played)
            GamePlaysAndSaves(folder);
          EXPECT_EQ(RunStart(folder.Path()).What, Raised::Nothing) << what << ": the next start";
          bool kept =
              Holds(folder.Read("Halvex.ini"), start.Base + (played ? SessionSave : ""), true);
          outcome.LostAfterNextStart += !kept;
          outcome.Reported += reported && kept;
          EXPECT_TRUE(kept) << what << ": after the next start\n" << folder.Read("Halvex.ini");
          for (const char* leftover : {"Halvex.ini.halvex-tmp", "Halvex.ini.lastgood.halvex-tmp",
                                       "Halvex.ini.damaged.halvex-tmp"})
            EXPECT_FALSE(folder.Exists(leftover)) << what << ": " << leftover;
          if (start.Files.count("Halvex.ini.bak")) {
            EXPECT_EQ(folder.Read("Halvex.ini.bak"), start.Files.at("Halvex.ini.bak"))
                << what << ": the .bak";
          }
        }
        std::printf("| %s | %s | %s | %d | %d | %d | %d | %d |\n", start.Name, errorName,
                    fromThenOn ? "from k on" : "once", counting.Count, outcome.Reported,
                    outcome.Finished, outcome.SilentlyPartial, outcome.LostAfterNextStart);
      }
  }
}

} // namespace
