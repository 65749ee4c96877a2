// The plans of a start, of the game's end and of a restore, chosen from a folder's reading: a
// table of folder states, each with the three plans it gives, step by step.
#include <gtest/gtest.h>

#include <optional>

#include "Plan.h"
#include "SysUtils.h"
#include "Utf16Text.h"

namespace {

// Checks which steps are planned for a folder at a start, at the game's end and at a restore,
// without needing real profiles on disk. A FolderState holds the bytes and flags of the files,
// ReadingOf turns it into a FolderReading, and the three planning functions choose their steps
// from that one reading. Described flattens a plan to a line of text, which is compared with the
// row's expected line. A second test looks at what that text leaves out: the base, the damage and
// the messages.
const std::string PlanGame = "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\n"
                             "[Audio]\r\nVolume=5\r\n[Input]\r\nX=1\r\n";
const std::string PlanSaved = PlanGame + "[Game]\r\nFavourite=Tiger\r\n";
// Stands for a file that is present but damaged, unlike std::nullopt, which stands for a missing
// file. The second test expects ProfileDamage::OnlyZeroBytes for it.
const std::string PlanZeros = std::string(300, '\0');

const char* StepName(Step step) {
  switch (step) {
  case Step::RemoveLeftover: return "RemoveLeftover";
  case Step::SetDamagedAside: return "SetDamagedAside";
  case Step::MoveDamagedAside: return "MoveDamagedAside";
  case Step::KeepBeforeReset: return "KeepBeforeReset";
  case Step::SetAsideBeforeRestore: return "SetAsideBeforeRestore";
  case Step::KeepLastGood: return "KeepLastGood";
  case Step::BuildAside: return "BuildAside";
  case Step::ApplyList: return "ApplyList";
  case Step::FlushAside: return "FlushAside";
  case Step::JudgeBuilt: return "JudgeBuilt";
  case Step::PutInPlace: return "PutInPlace";
  case Step::FlushSave: return "FlushSave";
  case Step::Refuse: return "Refuse";
  case Step::StopMerge: return "StopMerge";
  }
  return "?";
}

// A path without a backslash comes back whole: find_last_of gives npos, and npos + 1 wraps around
// to 0.
std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

// "BuildAside TacticalOps.ini>Halvex.ini.halvex-tmp, ApplyList, ...": each step, and the files it
// names.
std::string Described(const Plan& plan) {
  std::string text;
  for (const PlanStep& step : plan.Steps) {
    text += (text.empty() ? "" : ", ") + std::string(StepName(step.What));
    if (step.What == Step::ApplyList || step.What == Step::FlushAside ||
        step.What == Step::JudgeBuilt)
      continue;
    text += " " + (step.From.empty() ? "" : NameOf(step.From) + ">") + NameOf(step.To);
  }
  return text;
}

struct FolderState {
  FolderState(std::optional<std::string> game = {}, std::optional<std::string> launch = {},
              std::optional<std::string> lastGood = {})
      : Game(std::move(game)), Launch(std::move(launch)), LastGood(std::move(lastGood)) {}
  std::optional<std::string> Game, Launch, LastGood;
  bool ReadOnlyLaunch = false;
  bool ReadOnlyLastGood = false;   // marked so by the player
  bool UnreadableLaunch = false;   // held by another program
  bool UnreadableLastGood = false; // likewise
  bool Leftover = false;           // a temporary of the launcher's that a step cut short left
  bool EarlierCopy = false;        // Halvex.ini.bak and its note, of an earlier version
};

FolderState ReadOnly(FolderState state) {
  state.ReadOnlyLaunch = true;
  return state;
}
FolderState ReadOnlyLastGood(FolderState state) {
  state.ReadOnlyLastGood = true;
  return state;
}
FolderState UnreadableLaunch(FolderState state) {
  state.UnreadableLaunch = true;
  return state;
}
FolderState UnreadableLastGood(FolderState state) {
  state.UnreadableLastGood = true;
  return state;
}
FolderState WithLeftoverAndEarlierCopy(FolderState state) {
  state.Leftover = state.EarlierCopy = true;
  return state;
}

FolderReading ReadingOf(const FolderState& state, const OverlayFiles& files) {
  auto reading = [](const std::string& path, const std::optional<std::string>& bytes) {
    ProfileReading file;
    file.Path = path;
    return bytes ? ReadingOfBytes(path, *bytes) : file;
  };
  FolderReading folder;
  folder.Game = reading(files.GameProfile, state.Game);
  folder.Launch = reading(files.LaunchProfile, state.Launch);
  folder.Launch.ReadOnly = state.ReadOnlyLaunch;
  if (state.UnreadableLaunch)
    folder.Launch.ReadError = 32;
  folder.LastGood = reading(files.LastGoodCopy, state.LastGood);
  folder.LastGood.ReadOnly = state.ReadOnlyLastGood;
  if (state.UnreadableLastGood)
    folder.LastGood.ReadError = 32;
  if (state.Leftover)
    folder.Leftovers.push_back(files.TemporaryOf(files.LastGoodCopy));
  folder.EarlierCopy = folder.EarlierNote = state.EarlierCopy;
  return folder;
}

// The three texts are the expected plans for the same state. An empty one means a plan without
// steps.
struct PlanCase {
  const char* Name;
  FolderState State;
  std::string Start, GameEnd, Restore;
};

const std::string Kept = "KeepLastGood Halvex.ini>Halvex.ini.lastgood, ";
const std::string Built =
    "ApplyList, FlushAside, JudgeBuilt, PutInPlace Halvex.ini.halvex-tmp>Halvex.ini";
std::string BuiltFrom(const std::string& base) {
  return "BuildAside " + base + ">Halvex.ini.halvex-tmp, " + Built;
}
const std::string Saved = "FlushSave Halvex.ini, KeepLastGood Halvex.ini>Halvex.ini.lastgood";
const std::string NoLastGood = "Refuse Halvex.ini.lastgood";
const std::string RestoredAlone =
    "BuildAside Halvex.ini.lastgood>Halvex.ini.halvex-tmp, FlushAside, "
    "JudgeBuilt, PutInPlace Halvex.ini.halvex-tmp>Halvex.ini";
const std::string Restored =
    "SetAsideBeforeRestore Halvex.ini>Halvex.ini.before-restore, " + RestoredAlone;
const std::string SetAside = "SetDamagedAside Halvex.ini>Halvex.ini.damaged, ";
const std::string FirstStartKeeping =
    "KeepBeforeReset Halvex.ini.lastgood>Halvex.ini.before-reset, "
    "KeepLastGood TacticalOps.ini>Halvex.ini.lastgood, " +
    BuiltFrom("TacticalOps.ini");

const PlanCase PlanCases[] = {
    // A seed begins a last good copy where there is none, and never takes one's place.
    {"no launch profile",
     {PlanGame},
     "KeepLastGood TacticalOps.ini>Halvex.ini.lastgood, " + BuiltFrom("TacticalOps.ini"),
     "",
     NoLastGood},
    // Deleted, or moved away by a sync tool: the game's saves come back from the last good copy,
    // which no seed replaces.
    // A deleted launch profile is a first start; the last good copy, the game's earlier saves,
    // goes first to a name no later save replaces, whole, held or damaged alike.
    {"no launch profile, a whole last good copy",
     {PlanGame, std::nullopt, PlanSaved},
     FirstStartKeeping,
     "",
     RestoredAlone},
    {"no launch profile, the last good copy held",
     UnreadableLastGood({PlanGame, std::nullopt, PlanSaved}), FirstStartKeeping, "", NoLastGood},
    {"no launch profile, a damaged last good copy",
     {PlanGame, std::nullopt, PlanZeros},
     FirstStartKeeping,
     "",
     "Refuse Halvex.ini.lastgood"},
    {"a read-only last good copy, marked so by the player",
     ReadOnlyLastGood({PlanGame, PlanSaved, PlanGame}), BuiltFrom("Halvex.ini"),
     "FlushSave Halvex.ini", Restored},
    {"a whole launch profile",
     {PlanGame, PlanSaved},
     Kept + BuiltFrom("Halvex.ini"),
     Saved,
     NoLastGood},
    {"a whole launch profile, its last good copy the same",
     {PlanGame, PlanSaved, PlanSaved},
     BuiltFrom("Halvex.ini"),
     Saved,
     Restored},
    {"a whole launch profile, the launcher's leftovers and an earlier version's copy",
     WithLeftoverAndEarlierCopy({PlanGame, PlanSaved, PlanSaved}),
     "RemoveLeftover Halvex.ini.lastgood.halvex-tmp, " + BuiltFrom("Halvex.ini"), Saved,
     "RemoveLeftover Halvex.ini.lastgood.halvex-tmp, " + Restored},
    {"a damaged one with a whole last good copy",
     {PlanGame, PlanZeros, PlanSaved},
     SetAside + BuiltFrom("Halvex.ini.lastgood"),
     "FlushSave Halvex.ini",
     Restored},
    {"a damaged one without a whole last good copy",
     {PlanGame, PlanZeros, PlanZeros},
     SetAside + BuiltFrom("TacticalOps.ini"),
     "FlushSave Halvex.ini",
     NoLastGood},
    {"a damaged one and no last good copy",
     {PlanGame, PlanZeros},
     SetAside + "KeepLastGood TacticalOps.ini>Halvex.ini.lastgood, " + BuiltFrom("TacticalOps.ini"),
     "FlushSave Halvex.ini",
     NoLastGood},
    {"a launch profile cut short of the last good copy's sections",
     {PlanGame, PlanSaved.substr(0, 30), PlanSaved},
     SetAside + BuiltFrom("Halvex.ini.lastgood"),
     "FlushSave Halvex.ini",
     Restored},
    {"a last good copy that cannot be read", UnreadableLastGood({PlanGame, PlanSaved, PlanSaved}),
     BuiltFrom("Halvex.ini"), "FlushSave Halvex.ini", NoLastGood},
    {"a read-only launch profile", ReadOnly({PlanGame, PlanSaved}), BuiltFrom("Halvex.ini"), "",
     NoLastGood},
    {"a launch profile that cannot be read", UnreadableLaunch({PlanGame, PlanSaved}),
     "Refuse Halvex.ini", "FlushSave Halvex.ini", NoLastGood},
    {"a damaged game profile", {PlanZeros, PlanSaved}, "StopMerge Halvex.ini", Saved, NoLastGood},
    {"a damaged game profile, a damaged launch profile and a whole last good copy",
     {PlanZeros, PlanZeros, PlanSaved},
     SetAside + "BuildAside Halvex.ini.lastgood>Halvex.ini.halvex-tmp, FlushAside, JudgeBuilt, "
                "PutInPlace Halvex.ini.halvex-tmp>Halvex.ini, StopMerge Halvex.ini",
     "FlushSave Halvex.ini",
     Restored},
    {"a damaged game profile and no launch profile",
     {PlanZeros},
     "Refuse Halvex.ini",
     "",
     NoLastGood},
    {"a damaged launch and game profile",
     {PlanZeros, PlanZeros},
     "Refuse Halvex.ini",
     "FlushSave Halvex.ini",
     NoLastGood},
    {"a damaged launch profile and nothing to make it from",
     {std::nullopt, PlanZeros},
     "MoveDamagedAside Halvex.ini>Halvex.ini.damaged, ApplyList",
     "FlushSave Halvex.ini",
     NoLastGood},
    {"no game profile and no launch profile", {}, "ApplyList", "", NoLastGood},
    {"a launch profile in UTF-16",
     {PlanGame, AsciiAsUtf16(PlanSaved)},
     Kept + BuiltFrom("Halvex.ini"),
     Saved,
     NoLastGood},
    {"a launch profile ending mid-line, the last good copy held",
     UnreadableLastGood({PlanGame, PlanSaved.substr(0, 30), PlanSaved}), "Refuse Halvex.ini",
     "FlushSave Halvex.ini", NoLastGood},
    {"a damaged launch profile, the last good copy held",
     UnreadableLastGood({PlanGame, PlanZeros, PlanSaved}), "Refuse Halvex.ini",
     "FlushSave Halvex.ini", NoLastGood},
    {"a read-only launch profile that looks cut short",
     ReadOnly({PlanGame, PlanSaved.substr(0, 30), PlanSaved}), BuiltFrom("Halvex.ini"), "",
     Restored},
    {"a read-only damaged launch profile", ReadOnly({PlanGame, PlanZeros, PlanSaved}),
     SetAside + BuiltFrom("Halvex.ini.lastgood"), "", Restored},
};

TEST(Plan, EachFolderStateGivesItsPlans) {
  OverlayFiles files = OverlayFiles::In("C:\\Games\\Tactical Ops\\");
  for (const PlanCase& test : PlanCases) {
    // Adds the row's name to a failure. The checks below are EXPECTs, so one wrong plan does not
    // hide the others.
    SCOPED_TRACE(test.Name);
    FolderReading folder = ReadingOf(test.State, files);
    EXPECT_EQ(Described(PlanStart(folder, files)), test.Start);
    EXPECT_EQ(Described(PlanGameEnd(folder, files)), test.GameEnd);
    EXPECT_EQ(Described(PlanRestore(folder, files)), test.Restore);
  }
}

// The launch profile's file is rewritten in place, and so stays the player's file, only while
// another file holds its bytes whole: the last good copy (kept by this start, or the same
// already), or the copy a repair or a restore sets aside first. Else the profile built is renamed
// over it, and where there is no file yet, into its place.
TEST(Plan, TheLaunchProfileIsRewrittenInPlaceOnlyWhileACopyHoldsItsBytes) {
  OverlayFiles files = OverlayFiles::In("C:\\Games\\Tactical Ops\\");
  const struct {
    const char* Name;
    FolderState State;
    bool Start;
    std::optional<bool> Restore; // nothing: the restore is refused
  } cases[] = {
      {"a first start", {PlanGame}, false, std::nullopt},
      {"a save, no last good copy yet", {PlanGame, PlanSaved}, true, std::nullopt},
      {"a save, its last good copy the same", {PlanGame, PlanSaved, PlanSaved}, true, true},
      {"a save, an older last good copy", {PlanGame, PlanSaved, PlanGame}, true, true},
      {"a repair", {PlanGame, PlanZeros, PlanSaved}, true, true},
      {"a missing launch profile", {PlanGame, std::nullopt, PlanSaved}, false, false},
      {"a save, an older last good copy marked read-only",
       ReadOnlyLastGood({PlanGame, PlanSaved, PlanGame}), false, true},
  };
  for (const auto& test : cases) {
    FolderReading folder = ReadingOf(test.State, files);
    Plan plan = PlanStart(folder, files);
    const PlanStep* start = plan.Find(Step::PutInPlace);
    ASSERT_TRUE(start) << test.Name;
    EXPECT_EQ(start->InPlace, test.Start) << test.Name;
    Plan restore = PlanRestore(folder, files);
    const PlanStep* restored = restore.Find(Step::PutInPlace);
    EXPECT_EQ(restored ? std::optional<bool>(restored->InPlace) : std::nullopt, test.Restore)
        << test.Name;
  }
}

// What the list is applied to, what the profile built aside is judged by and replaces, and the
// messages of the plans that stop before it.
TEST(Plan, TheStartsBaseWhatItReplacesAndMessages) {
  OverlayFiles files = OverlayFiles::In("C:\\Games\\Tactical Ops\\");
  Plan repair = PlanStart(ReadingOf({PlanGame, PlanZeros, PlanSaved}, files), files);
  EXPECT_EQ(repair.Base.Path, files.LastGoodCopy);
  EXPECT_EQ(repair.Damage, ProfileDamage::OnlyZeroBytes);
  EXPECT_FALSE(repair.LaunchWhole);
  ASSERT_TRUE(repair.Find(Step::PutInPlace));
  EXPECT_EQ(repair.Find(Step::PutInPlace)->JudgedBytes(), BytesFingerprint(PlanZeros));
  EXPECT_EQ(repair.Find(Step::BuildAside)->JudgedBytes(), BytesFingerprint(PlanSaved));

  Plan whole = PlanStart(ReadingOf({PlanGame, PlanSaved}, files), files);
  EXPECT_TRUE(whole.LaunchWhole);
  EXPECT_TRUE(whole.Find(Step::ApplyList)->Message.empty());
  Plan seed = PlanStart(ReadingOf({PlanGame}, files), files);
  EXPECT_FALSE(seed.LaunchWhole);
  EXPECT_FALSE(seed.Find(Step::PutInPlace)->About.Present); // only while it is still absent

  // The profile built is judged against its base before it goes in place.
  ASSERT_TRUE(repair.Find(Step::JudgeBuilt));
  EXPECT_EQ(repair.Find(Step::JudgeBuilt)->About.Facts.Fingerprint, BytesFingerprint(PlanSaved));

  // A read-only launch profile is built read-only, so the list stops at its first write, and a
  // repair keeps the mark.
  for (FolderState state :
       {ReadOnly({PlanGame, PlanSaved}), ReadOnly({PlanGame, PlanZeros, PlanSaved})}) {
    Plan plan = PlanStart(ReadingOf(state, files), files);
    EXPECT_TRUE(plan.Find(Step::BuildAside)->ReadOnly);
    EXPECT_EQ(plan.Find(Step::ApplyList)->Message, IniWriteErrorText(files.LaunchProfile));
  }

  // A mark belongs to its own file: a read-only last good copy gives none to the profile built
  // from it, by a repair, a restore or for a missing launch profile.
  for (FolderState state : {ReadOnlyLastGood({PlanGame, PlanZeros, PlanSaved}),
                            ReadOnlyLastGood({PlanGame, std::nullopt, PlanSaved})}) {
    FolderReading folder = ReadingOf(state, files);
    EXPECT_FALSE(PlanStart(folder, files).Find(Step::BuildAside)->ReadOnly);
    EXPECT_FALSE(PlanRestore(folder, files).Find(Step::BuildAside)->ReadOnly);
  }

  // A launch profile that a symbolic link stands for is built next to the file it points to,
  // and put in that file's place.
  FolderReading linked = ReadingOf({PlanGame, PlanSaved, PlanSaved}, files);
  linked.LaunchTarget = "D:\\Sync\\Halvex.ini";
  for (const Plan& plan : {PlanStart(linked, files), PlanRestore(linked, files)}) {
    EXPECT_EQ(plan.Find(Step::BuildAside)->To, "D:\\Sync\\Halvex.ini.halvex-tmp");
    EXPECT_EQ(plan.Find(Step::PutInPlace)->To, "D:\\Sync\\Halvex.ini");
  }

  FolderState gameDamaged{"[Engine]\r\nGamma=1\r\n" + std::string(9, '\0')};
  Plan refused = PlanStart(ReadingOf(gameDamaged, files), files);
  const PlanStep* refuse = refused.Find(Step::Refuse);
  ASSERT_TRUE(refuse);
  EXPECT_EQ(refuse->Message, files.LaunchProfile +
                                 " kann nicht angelegt werden: " + files.GameProfile +
                                 " ist beschädigt: ab Byte 19 enthält die Datei Nullbytes");
  // It stays so until it is made anew: the box says how, and promises no retry.
  EXPECT_EQ(refuse->Change, RemakeGameProfileText(files.GameProfile));
  // A refusal for a file that cannot be read names that file; the next start may read it.
  Plan held =
      PlanStart(ReadingOf(UnreadableLastGood({PlanGame, PlanZeros, PlanSaved}), files), files);
  ASSERT_TRUE(held.Find(Step::Refuse));
  EXPECT_EQ(held.Find(Step::Refuse)->Message,
            files.LaunchProfile + " kann nicht angelegt werden: " + files.LastGoodCopy +
                " kann nicht gelesen werden: " + SystemErrorMessage(32));
  EXPECT_EQ(held.Find(Step::Refuse)->Change, "");
  // A launch profile that cannot be read is named as a read that failed.
  Plan unread = PlanStart(ReadingOf(UnreadableLaunch({PlanGame, PlanSaved}), files), files);
  ASSERT_TRUE(unread.Find(Step::Refuse));
  EXPECT_EQ(unread.Find(Step::Refuse)->Message,
            files.LaunchProfile + " kann nicht gelesen werden: " + SystemErrorMessage(32));
  gameDamaged.Launch = PlanSaved;
  Plan stopped = PlanStart(ReadingOf(gameDamaged, files), files);
  const PlanStep* stop = stopped.Find(Step::StopMerge);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->Message,
            files.GameProfile + " ist beschädigt: ab Byte 19 enthält die Datei Nullbytes");
}

} // namespace
