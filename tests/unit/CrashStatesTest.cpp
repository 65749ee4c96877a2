// A power cut at any moment costs the player nothing that was whole before it: every folder a
// power cut could leave during a start, at the game's end, or in the game's own save (see
// CrashStates.h for the model) is laid down, and the next start, and the one after a further
// game save, must hand the game every entry of the last whole state with the list applied and no
// zero byte, keep a whole copy of the player's profile, and leave the game profile as it was.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <functional>
#include <set>

#include "CrashStates.h"
#include "Exceptions.h"
#include "GameSave.h"
#include "OverlayMerge.h"
#include "PowerCut.h"
#include "TestFiles.h"

namespace {

const std::string GameProfile = "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\nMaxRate=10000\r\n"
                                "[Sound]\r\nVolume=5\r\n[Input]\r\nX=1\r\n";
const std::string Played = GameProfile + "[Game]\r\nFavourite=Tiger\r\n";
const std::string List = "Net Name Wolf\r\nEngine Gamma 2\r\n";

// The entries the player must find: the profile's, with the list's values.
std::map<std::string, std::string> Expected(const std::string& profile) {
  std::map<std::string, std::string> entries = ProfileEntries(profile);
  entries["net|name"] = "Wolf";
  entries["engine|gamma"] = "2";
  return entries;
}

struct Expectation {
  std::map<std::string, std::string> Entries; // every one must be in Halvex.ini
  std::set<std::string> Favourites;           // what game|favourite may be
};

// Where the profile's text holds a zero character: judged here on its own, not by the launcher's
// rule, so that a fault in that rule cannot hide here.
size_t ZeroAt(const std::string& bytes) {
  if (bytes.rfind("\xFF\xFE", 0) != 0)
    return bytes.find('\0');
  for (size_t at = 2; at + 1 < bytes.size(); at += 2)
    if (bytes[at] == '\0' && bytes[at + 1] == '\0')
      return at;
  return std::string::npos;
}

// What is wrong with the launch profile at path ("" when nothing).
std::string Missing(const std::string& path, const Expectation& expected, bool entries = true) {
  std::string bytes = FileBytes(path), name = path.substr(path.rfind('\\') + 1);
  if (bytes.empty())
    return name + " empty or missing";
  if (size_t zero = ZeroAt(bytes); zero != std::string::npos)
    return name + " holds a zero at byte " + std::to_string(zero);
  std::string favourite = ProfileValue(path, "Game", "Favourite");
  if (!expected.Favourites.count(favourite))
    return "favourite " + favourite;
  for (const auto& [entry, value] : expected.Entries) {
    if (!entries || entry == "game|favourite")
      continue;
    size_t bar = entry.find('|');
    std::string now = ProfileValue(path, entry.substr(0, bar), entry.substr(bar + 1));
    if (now != value)
      return entry + " = " + now + " instead of " + value;
  }
  return "";
}

// The next start, a game save, the game's end and one more start, on the folder a power cut left.
std::string NextStartsHold(const TempFolder& folder, const Expectation& expected,
                           const std::string& gameProfile) {
  OverlayFiles files = OverlayFiles::In(folder.Path());
  try {
    RunOverlayMerge(files);
  } catch (const Exception& error) {
    return "the next start raised: " + error.Message;
  }
  if (std::string wrong = Missing(files.LaunchProfile, expected); !wrong.empty())
    return "after the next start: " + wrong;
  if (std::string wrong = Missing(files.LastGoodCopy, expected, false); !wrong.empty())
    return "no whole copy after the next start: " + wrong;
  WritePrivateProfileStringA("Game", "Favourite", "Puma", files.LaunchProfile.c_str());
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, files.LaunchProfile.c_str());
  KeepGameSave(files);
  try {
    RunOverlayMerge(files);
  } catch (const Exception& error) {
    return "the start after a game save raised: " + error.Message;
  }
  Expectation saved{expected.Entries, {"Puma"}};
  if (std::string wrong = Missing(files.LaunchProfile, saved); !wrong.empty())
    return "after a game save and a start: " + wrong;
  if (folder.Read("TacticalOps.ini") != gameProfile)
    return "the game profile changed";
  return "";
}

struct Tally {
  std::string Layout;
  int States = 0, Hold = 0;
};

std::vector<Tally>& Table() {
  static std::vector<Tally> table;
  return table;
}

void Print() {
  std::printf("power-cut states: layout | states | hold\n");
  for (const Tally& row : Table())
    std::printf("  %s | %d | %d\n", row.Layout.c_str(), row.States, row.Hold);
}

// Lays down every state, runs the next starts on it, and counts the states that hold.
void CheckStates(const std::string& layout, const std::vector<CrashState>& states,
                 const std::function<Expectation(const CrashState&)>& expected,
                 const std::string& gameProfile) {
  TempFolder folder("halvex crash");
  Tally tally{layout};
  for (const CrashState& state : states) {
    LayDown(folder.Path(), state);
    std::string wrong = NextStartsHold(folder, expected(state), gameProfile);
    ++tally.States;
    tally.Hold += wrong.empty() ? 1 : 0;
    EXPECT_EQ(wrong, "") << layout << ", after \"" << state.Step << "\", " << state.Variant;
  }
  Table().push_back(tally);
}

struct StartLayout {
  const char* Name;
  std::map<std::string, std::string> Files; // besides the game profile and the list
  std::string Profile;                      // the player's profile: the last whole state
};

// A power cut after every step of a start.
TEST(CrashStates, APowerCutAtEveryStepOfAStart) {
  const StartLayout layouts[] = {
      {"first start", {}, GameProfile},
      {"later start", {{"Halvex.ini", Played}, {"Halvex.ini.lastgood", Played}}, Played},
      {"after a cut-short start",
       {{"Halvex.ini", Played.substr(0, 40)},
        {"Halvex.ini.bak", Played},
        {"Halvex.ini.lastgood", GameProfile}},
       Played},
      {"damaged, with a last good copy",
       {{"Halvex.ini", Played.substr(0, 30) + std::string(PageSize, '\0')},
        {"Halvex.ini.lastgood", Played}},
       Played},
      {"UTF-16",
       {{"Halvex.ini", AsciiAsUtf16(Played)}, {"Halvex.ini.lastgood", AsciiAsUtf16(Played)}},
       Played},
  };
  for (const StartLayout& layout : layouts) {
    TempFolder folder("halvex recorded");
    folder.Write("TacticalOps.ini", GameProfile);
    folder.Write("Halvex.settings", List);
    for (const auto& [name, bytes] : layout.Files)
      folder.Write(name, bytes);
    CrashRecorder recorder(folder.Path());
    {
      UsingFileSystem using_(recorder);
      RunOverlayMerge(OverlayFiles::In(folder.Path()));
    }
    std::set<std::string> favourites{
        ProfileEntries(layout.Profile).count("game|favourite") ? "Tiger" : "<absent>"};
    CheckStates(
        layout.Name, PowerCutStates(recorder.Steps),
        [&](const CrashState&) {
          return Expectation{Expected(layout.Profile), favourites};
        },
        GameProfile);
  }
}

// A power cut while the launcher makes the game's save safe at its end, the save not yet flushed
// when the game quit: the save is whole once the launcher has closed, and before that either the
// save or the last good copy of the save before it comes back.
TEST(CrashStates, APowerCutAtTheGamesEnd) {
  TempFolder folder("halvex recorded");
  folder.Write("TacticalOps.ini", GameProfile);
  folder.Write("Halvex.settings", List);
  folder.Write("Halvex.ini.lastgood", Played);
  std::string before = Played, save = GameProfile + "[Game]\r\nFavourite=Lion\r\n";
  folder.Write("Halvex.ini", save);
  CrashRecorder recorder(folder.Path());
  recorder.NotFlushed("Halvex.ini", before);
  KeepGameSave(OverlayFiles::In(folder.Path()));
  {
    UsingFileSystem using_(recorder);
    KeepGameSave(OverlayFiles::In(folder.Path()));
  }
  std::vector<CrashState> states = PowerCutStates(recorder.Steps);
  const CrashState& closed = states.back(); // everything on the disk once the launcher closed
  CheckStates(
      "the game's end", states,
      [&](const CrashState& state) {
        bool done = state.Files == closed.Files;
        return Expectation{Expected(Played), done ? std::set<std::string>{"Lion"}
                                                  : std::set<std::string>{"Tiger", "Lion"}};
      },
      GameProfile);
  EXPECT_EQ(closed.Files.at("Halvex.ini"), save);
}

// A power cut in the game's own save, on profiles of realistic size: every zero tail and zero
// page, empty, all zeros, and cut at a line end or mid-line. A cut at a line end looks whole: the
// start goes on with it (the game gets what is left), and the last good copy, which it does not
// replace, keeps every entry for the checker's restore.
TEST(CrashStates, APowerCutInTheGamesSave) {
  std::string large;
  for (int section = 0; section < 63; ++section) {
    large += "[Package.Section" + std::to_string(section) + "]\r\n";
    for (int key = 0; key < 30; ++key)
      large += "Key" + std::to_string(key) + "=Value" + std::to_string(key) + "\r\n";
  }
  const std::string gameProfile = large + GameProfile;
  for (bool utf16 : {false, true}) {
    std::string before = gameProfile + "[Game]\r\nFavourite=Tiger\r\n";
    std::string save = before + "[Later]\r\nSaved=yes\r\n";
    if (utf16)
      before = AsciiAsUtf16(before), save = AsciiAsUtf16(save);
    std::vector<CrashState> damaged, looksWhole;
    for (const std::string& cut : EveryPowerCut(save)) {
      bool whole = cut.rfind("lineend", 0) == 0 || cut.rfind("midline", 0) == 0;
      (whole ? looksWhole : damaged)
          .push_back({"the game's save",
                      cut,
                      {{"TacticalOps.ini", gameProfile},
                       {"Halvex.settings", List},
                       {"Halvex.ini", CutShort(save, cut)},
                       {"Halvex.ini.lastgood", before}}});
    }
    std::map<std::string, std::string> entries = Expected(gameProfile);
    for (auto entry = entries.begin(); entry != entries.end();)
      entry = entry->first.find("|key29") != std::string::npos ||
                      entry->first.find("package") == std::string::npos
                  ? std::next(entry)
                  : entries.erase(entry); // one entry a section is enough to tell
    std::string layout = utf16 ? "the game's save, UTF-16" : "the game's save, ANSI";
    CheckStates(
        layout, damaged,
        [&](const CrashState&) {
          return Expectation{entries, {"Tiger"}};
        },
        gameProfile);
    // Only what is left is there: the game gets no zero byte, and later saves are kept.
    CheckStates(
        layout + ", cut at a line end or mid-line", looksWhole,
        [&](const CrashState&) {
          return Expectation{{}, {"Tiger", "<absent>"}};
        },
        gameProfile);
  }
  Print();
}

} // namespace
