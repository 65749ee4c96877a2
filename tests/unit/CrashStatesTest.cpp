// A power cut at any moment costs the player nothing that was whole before it: every folder a
// power cut could leave during a start, at the game's end, in a restore by hand, or in the game's
// own save (see CrashStates.h for the model) is laid down, and the next start, and the one after
// a further game save, must hand the game every entry of the last whole state with the list
// applied and no zero byte, keep a whole copy of the player's profile, and leave the game profile
// as it was. Each state is judged by this test's own reading of the bytes, never by the
// launcher's rules.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <set>

#include "CrashStates.h"
#include "Exceptions.h"
#include "GameSave.h"
#include "OverlayMerge.h"
#include "PowerCut.h"
#include "RestoreLastGood.h"
#include "TestFiles.h"

namespace {

const std::string GameProfile = "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\nMaxRate=10000\r\n"
                                "[Sound]\r\nVolume=5\r\n[Input]\r\nX=1\r\n";
const std::string Played = GameProfile + "[Game]\r\nFavourite=Tiger\r\n";
const std::string SavedLion = GameProfile + "[Game]\r\nFavourite=Lion\r\n";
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

// What is wrong with the launch profile at path ("" when nothing).
std::string Missing(const std::string& path, const Expectation& expected, bool entries = true) {
  std::string bytes = FileBytes(path), name = path.substr(path.rfind('\\') + 1);
  if (bytes.empty())
    return name + " empty or missing";
  if (size_t zero = ZeroCharacterAt(bytes); zero != std::string::npos)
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

// What a state must hold before the next start runs, and the files' times the model keeps: run
// on the folder as laid down; "" when it holds.
using StateCheck = std::function<std::string(const TempFolder&, const CrashState&)>;

// Lays down every state, runs the next starts on it, and counts the states that hold.
void CheckStates(const std::string& layout, const std::vector<CrashState>& states,
                 const std::function<Expectation(const CrashState&)>& expected,
                 const std::string& gameProfile, const StateCheck& laidDown = nullptr) {
  TempFolder folder("halvex crash");
  Tally tally{layout};
  for (const CrashState& state : states) {
    LayDown(folder.Path(), state);
    std::string wrong = laidDown ? laidDown(folder, state) : "";
    if (wrong.empty())
      wrong = NextStartsHold(folder, expected(state), gameProfile);
    // A file the launcher did not make (an earlier version's, or the player's own) is never
    // touched.
    for (const char* own : {"Halvex.ini.bak", "Halvex.ini.bak.done"})
      if (wrong.empty() && state.Files.count(own) &&
          FileBytes(folder.File(own)) != state.Files.at(own))
        wrong = std::string(own) + " changed";
    ++tally.States;
    tally.Hold += wrong.empty() ? 1 : 0;
    EXPECT_EQ(wrong, "") << layout << ", after \"" << state.Step << "\", " << state.Variant;
  }
  Table().push_back(tally);
}

// An earlier version's copy, which may be the player's own backup.
const std::string EarlierCopy = SavedLion;

struct StartLayout {
  const char* Name;
  std::map<std::string, std::string> Files; // besides the game profile and the list
  std::string Profile;                      // the player's profile: the last whole state
  StateCheck LaidDown = nullptr;
  const char* Held = nullptr; // held by another program through the recorded start, which
                              // then refuses; the next starts find it free
};

// A power cut after every step of a start.
TEST(CrashStates, APowerCutAtEveryStepOfAStart) {
  const StartLayout layouts[] = {
      {"first start", {}, GameProfile},
      {"later start", {{"Halvex.ini", Played}, {"Halvex.ini.lastgood", Played}}, Played},
      {"damaged, with a last good copy",
       {{"Halvex.ini", Played.substr(0, 30) + std::string(PageSize, '\0')},
        {"Halvex.ini.lastgood", Played}},
       Played},
      {"cut short of the last good copy's sections",
       {{"Halvex.ini", Played.substr(0, 30)}, {"Halvex.ini.lastgood", Played}},
       Played},
      {"UTF-16",
       {{"Halvex.ini", AsciiAsUtf16(Played)}, {"Halvex.ini.lastgood", AsciiAsUtf16(Played)}},
       Played},
      {"an earlier version's copy beside a whole save",
       {{"Halvex.ini", Played}, {"Halvex.ini.bak", EarlierCopy}, {"Halvex.ini.lastgood", Played}},
       Played},
      {"an earlier version's copy and note beside a cut save",
       {{"Halvex.ini", Played.substr(0, 30)},
        {"Halvex.ini.bak", EarlierCopy},
        {"Halvex.ini.bak.done", "finished\r\n"},
        {"Halvex.ini.lastgood", Played}},
       Played},
      {"an earlier version's copy beside a zeroed save",
       {{"Halvex.ini", std::string(PageSize, '\0')},
        {"Halvex.ini.bak", EarlierCopy},
        {"Halvex.ini.lastgood", Played}},
       Played},
      {"the launcher's leftovers beside a whole save",
       {{"Halvex.ini", Played},
        {"Halvex.ini.halvex-tmp", Played.substr(0, 20)},
        {"Halvex.ini.damaged.halvex-tmp", std::string(40, '\0')}},
       Played},
      {"cut short, the last good copy held through the start",
       {{"Halvex.ini", Played.substr(0, 30)}, {"Halvex.ini.lastgood", Played}},
       Played,
       nullptr,
       "Halvex.ini.lastgood"},
  };
  for (const StartLayout& layout : layouts) {
    TempFolder folder("halvex recorded");
    folder.Write("TacticalOps.ini", GameProfile);
    folder.Write("Halvex.settings", List);
    for (const auto& [name, bytes] : layout.Files)
      folder.Write(name, bytes);
    if (layout.LaidDown)
      layout.LaidDown(folder, {"", "", layout.Files});
    CrashRecorder recorder(folder.Path());
    {
      UsingFileSystem using_(recorder);
      std::optional<HeldFile> held;
      if (layout.Held)
        held.emplace(folder.File(layout.Held));
      try {
        RunOverlayMerge(OverlayFiles::In(folder.Path()));
        EXPECT_FALSE(layout.Held) << layout.Name << ": a start that could not judge the save";
      } catch (const EFCreateError& refused) {
        EXPECT_TRUE(layout.Held) << layout.Name << ": " << refused.Message;
      }
    }
    std::map<std::string, std::string> entries = ProfileEntries(layout.Profile);
    std::string favourite =
        entries.count("game|favourite") ? entries.at("game|favourite") : "<absent>";
    if (!layout.Held) {
      EXPECT_EQ(ProfileValue(folder.File("Halvex.ini"), "Game", "Favourite"), favourite)
          << layout.Name;
    }
    auto expected = [&](const CrashState&) {
      return Expectation{Expected(layout.Profile), {favourite}};
    };
    CheckStates(layout.Name, PowerCutStates(recorder.Steps), expected, GameProfile,
                layout.LaidDown);
  }
}

// A power cut while the launcher makes the game's save safe at its end, the save not yet flushed
// when the game quit: the save is whole once the launcher has closed, and before that either the
// save or the last good copy of the save before it comes back. An earlier version's copy beside
// them is never touched.
TEST(CrashStates, APowerCutAtTheGamesEnd) {
  for (bool earlierCopy : {false, true}) {
    TempFolder folder("halvex recorded");
    folder.Write("TacticalOps.ini", GameProfile);
    folder.Write("Halvex.settings", List);
    folder.Write("Halvex.ini.lastgood", Played);
    folder.Write("Halvex.ini", SavedLion);
    if (earlierCopy)
      folder.Write("Halvex.ini.bak", EarlierCopy);
    CrashRecorder recorder(folder.Path());
    recorder.NotFlushed("Halvex.ini", Played);
    {
      UsingFileSystem using_(recorder);
      KeepGameSave(OverlayFiles::In(folder.Path()));
    }
    std::vector<CrashState> states = PowerCutStates(recorder.Steps);
    const CrashState& closed = states.back(); // everything on the disk once the launcher closed
    const char* layout =
        earlierCopy ? "the game's end, an earlier version's copy beside" : "the game's end";
    CheckStates(
        layout, states,
        [&](const CrashState& state) {
          bool done = state.Files == closed.Files;
          return Expectation{Expected(Played), done ? std::set<std::string>{"Lion"}
                                                    : std::set<std::string>{"Tiger", "Lion"}};
        },
        GameProfile);
    EXPECT_EQ(closed.Files.at("Halvex.ini"), SavedLion);
    EXPECT_EQ(closed.Files.at("Halvex.ini.lastgood"), SavedLion);
  }
}

// A power cut at every step of a restore by hand: the profile it replaces is, at every moment,
// either still in place or whole in its set-aside copy; the next starts hold either.
TEST(CrashStates, APowerCutAtEveryStepOfARestore) {
  TempFolder folder("halvex recorded");
  folder.Write("TacticalOps.ini", GameProfile);
  folder.Write("Halvex.settings", List);
  folder.Write("Halvex.ini.lastgood", Played);
  folder.Write("Halvex.ini", SavedLion);
  CrashRecorder recorder(folder.Path());
  {
    UsingFileSystem using_(recorder);
    ASSERT_TRUE(RestoreLastGoodCopy(OverlayFiles::In(folder.Path()), 1000).Restored);
  }
  auto replacedKept = [](const TempFolder&, const CrashState& state) -> std::string {
    for (const char* name : {"Halvex.ini", "Halvex.ini.before-restore"})
      if (state.Files.count(name) && state.Files.at(name) == SavedLion)
        return "";
    return "the profile the restore replaced is lost";
  };
  auto either = [](const CrashState&) { return Expectation{Expected(Played), {"Tiger", "Lion"}}; };
  CheckStates("a restore by hand", PowerCutStates(recorder.Steps), either, GameProfile,
              replacedKept);
}

// The profile's text: ASCII as it is, UTF-16 (as AsciiAsUtf16 writes it) back to ASCII.
std::string TextOf(const std::string& bytes) {
  if (bytes.rfind("\xFF\xFE", 0) != 0)
    return bytes;
  std::string text;
  for (size_t at = 2; at + 1 < bytes.size(); at += 2)
    text += bytes[at];
  return text;
}

// One entry a section is enough to tell a section kept from one lost.
std::map<std::string, std::string> OnePerSection(std::map<std::string, std::string> entries) {
  for (auto entry = entries.begin(); entry != entries.end();)
    entry = entry->first.find("|key29") != std::string::npos ||
                    entry->first.find("package") == std::string::npos
                ? std::next(entry)
                : entries.erase(entry);
  return entries;
}

// A power cut in the game's own save, on profiles of realistic size: every zero tail and zero
// page, empty, all zeros, the length cut at every 4 KB block (one of them at a line end), and
// cut mid-line: each is damage, and the next start hands the game every entry of the save before
// it. A cut at a line end anywhere but a block's end cannot be told from a player's edit: the
// next start hands the game every entry left, and keeps it as the last good copy.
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
    // A line of the save lengthened so that one ends right at the third block's end.
    const size_t blockEnd = 3 * PageSize, textEnd = utf16 ? (blockEnd - 2) / 2 : blockEnd;
    std::string padded = before;
    size_t lineEnd = padded.rfind("\r\n", textEnd) + 2;
    while (textEnd - lineEnd < 8) // room for the padding line itself
      lineEnd = padded.rfind("\r\n", lineEnd - 3) + 2;
    padded.insert(padded.find("\r\n") + 2,
                  "Pad=" + std::string(textEnd - lineEnd - 6, 'x') + "\r\n");
    std::string save = padded + "[Later]\r\nSaved=yes\r\n";
    if (utf16)
      before = AsciiAsUtf16(before), save = AsciiAsUtf16(save);
    ASSERT_EQ(save.substr(blockEnd - (utf16 ? 4 : 2), utf16 ? 4 : 2),
              utf16 ? std::string("\r\0\n\0", 4) : "\r\n");
    std::vector<CrashState> damaged, looksWhole;
    for (const std::string& cut : EveryPowerCut(save))
      (cut.rfind("lineend", 0) == 0 ? looksWhole : damaged)
          .push_back({"the game's save",
                      cut,
                      {{"TacticalOps.ini", gameProfile},
                       {"Halvex.settings", List},
                       {"Halvex.ini", CutShort(save, cut)},
                       {"Halvex.ini.lastgood", before}}});
    std::map<std::string, std::string> entries = OnePerSection(Expected(gameProfile));
    std::string layout = utf16 ? "the game's save, UTF-16" : "the game's save, ANSI";
    auto beforeTheCut = [&](const CrashState&) { return Expectation{entries, {"Tiger"}}; };
    CheckStates(layout, damaged, beforeTheCut, gameProfile);
    CheckStates(
        layout + ", cut at a line end", looksWhole,
        [&](const CrashState& state) {
          std::string left = TextOf(state.Files.at("Halvex.ini"));
          return Expectation{OnePerSection(Expected(left)), {"Tiger", "<absent>"}};
        },
        gameProfile);
  }
  Print();
}

} // namespace
