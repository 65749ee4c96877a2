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

// There is no default case, so a compiler that checks switches over enums can point out a Step
// without a name here.
const char* StepName(Step step) {
  switch (step) {
  case Step::RemoveLeftover: return "RemoveLeftover";
  case Step::PutBack: return "PutBack";
  case Step::DropLeftCopy: return "DropLeftCopy";
  case Step::KeepFinishedCopy: return "KeepFinishedCopy";
  case Step::DropFinishedCopy: return "DropFinishedCopy";
  case Step::RemoveFinishedNote: return "RemoveFinishedNote";
  case Step::SetDamagedAside: return "SetDamagedAside";
  case Step::MoveDamagedAside: return "MoveDamagedAside";
  case Step::Repair: return "Repair";
  case Step::RepairFromGame: return "RepairFromGame";
  case Step::Seed: return "Seed";
  case Step::Refuse: return "Refuse";
  case Step::StopMerge: return "StopMerge";
  case Step::SkipList: return "SkipList";
  case Step::KeepCopy: return "KeepCopy";
  case Step::ApplyList: return "ApplyList";
  case Step::Flush: return "Flush";
  case Step::RetireCopy: return "RetireCopy";
  case Step::DropCopy: return "DropCopy";
  case Step::SaveAsLastGood: return "SaveAsLastGood";
  case Step::SetAsideBeforeRestore: return "SetAsideBeforeRestore";
  case Step::RestoreLastGood: return "RestoreLastGood";
  }
  // Reached for a value without a case above. The "?" then shows up in the compared text and fails
  // the row instead of passing unnoticed.
  return "?";
}

// A path without a backslash comes back whole: find_last_of gives npos, and npos + 1 wraps around
// to 0.
std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

// "Seed TacticalOps.ini>Halvex.ini, ApplyList, ...": each step, and the files it names.
std::string Described(const Plan& plan) {
  // Stays empty for a plan without steps, which is why rows expecting nothing to be done hold "".
  std::string text;
  for (const PlanStep& step : plan.Steps) {
    text += (text.empty() ? "" : ", ") + std::string(StepName(step.What));
    // The list's step is written by its name alone, so the expected texts carry no file for it.
    if (step.What == Step::ApplyList)
      continue;
    // A step with a source reads "Seed TacticalOps.ini>Halvex.ini"; one without reads "Flush
    // Halvex.ini". Folders are dropped, so the table does not check them.
    text += " " + (step.From.empty() ? "" : NameOf(step.From) + ">") + NameOf(step.To);
  }
  return text;
}

// The constructor is not explicit, so a row can write its state as a bare braced list. Arguments
// left out at the end mean a missing file or a flag that is off: {PlanGame, PlanSaved} is a folder
// with a game and a launch profile and no copies.
struct FolderState {
  FolderState(std::optional<std::string> game, std::optional<std::string> launch = {},
              std::optional<std::string> rollback = {}, std::optional<std::string> lastGood = {},
              bool finishedNote = false, bool readOnlyLaunch = false, bool unreadableLaunch = false)
      : Game(game), Launch(launch), Rollback(rollback), LastGood(lastGood),
        FinishedNote(finishedNote), ReadOnlyLaunch(readOnlyLaunch),
        UnreadableLaunch(unreadableLaunch) {}
  std::optional<std::string> Game, Launch, Rollback, LastGood;
  bool FinishedNote, ReadOnlyLaunch, UnreadableLaunch;
  // This flag and the two below are not constructor parameters. A row sets them by wrapping its
  // state in the function of the same name, which keeps long runs of unnamed bools out of the
  // table.
  bool RollbackOlder = false;      // the start's copy was written before the last good copy
  bool UnreadableLastGood = false; // the last good copy is held by another program
  bool UnreadableRollback = false; // the start's copy likewise
};

// Takes the state by value, so a braced list can be passed straight in and the changed copy is
// handed back. The two functions below work the same way.
FolderState UnreadableRollback(FolderState state) {
  state.UnreadableRollback = true;
  return state;
}

FolderState RollbackOlder(FolderState state) {
  state.RollbackOlder = true;
  return state;
}

FolderState UnreadableLastGood(FolderState state) {
  state.UnreadableLastGood = true;
  return state;
}

FolderReading ReadingOf(const FolderState& state, const OverlayFiles& files) {
  auto reading = [](const std::string& path, const std::optional<std::string>& bytes) {
    ProfileReading file;
    file.Path = path;
    // A missing file keeps its path, and its other fields stay at their defaults. An empty string
    // would be different: it is a present file of no bytes.
    return bytes ? ReadingOfBytes(path, *bytes) : file;
  };
  FolderReading folder;
  folder.Game = reading(files.GameProfile, state.Game);
  folder.Launch = reading(files.LaunchProfile, state.Launch);
  folder.Launch.ReadOnly = state.ReadOnlyLaunch;
  // Set after the reading is made from bytes, so the facts found in those bytes remain beside the
  // error. The row for this case gives whole bytes and still expects a refusal, so the error has
  // to count before the content does.
  if (state.UnreadableLaunch)
    folder.Launch.ReadError = 32; // held by another program
  folder.Rollback = reading(files.RollbackCopy, state.Rollback);
  folder.LastGood = reading(files.LastGoodCopy, state.LastGood);
  // The last good copy is fixed at 200, so the start's copy is newer at 300 unless the state asks
  // for 100. The times are set even when a file is missing.
  folder.Rollback.LastWritten = state.RollbackOlder ? 100 : 300;
  folder.LastGood.LastWritten = 200;
  if (state.UnreadableLastGood)
    folder.LastGood.ReadError = 32;
  if (state.UnreadableRollback)
    folder.Rollback.ReadError = 32;
  folder.FinishedNote = state.FinishedNote;
  return folder;
}

// The three texts are the expected plans for the same state. An empty one means a plan without
// steps.
struct PlanCase {
  const char* Name;
  FolderState State;
  std::string Start, GameEnd, Restore;
};

// The usual tail of a start that writes the launch profile. The order matters: the copy is kept
// before the list changes the file, and it becomes the last good copy only after the flush. These
// strings must stay above PlanCases, because globals in one file are initialised from top to
// bottom and the table is built from them.
const std::string Written = "KeepCopy Halvex.ini>Halvex.ini.bak, ApplyList, Flush Halvex.ini, "
                            "RetireCopy Halvex.ini.bak>Halvex.ini.lastgood";
const std::string Saved = "Flush Halvex.ini, SaveAsLastGood Halvex.ini>Halvex.ini.lastgood";
// The restore's answer when the last good copy is missing, damaged or unreadable.
const std::string NoLastGood = "Refuse Halvex.ini.lastgood";
// The present launch profile is set aside first, since the next step writes over it.
const std::string Restored = "SetAsideBeforeRestore Halvex.ini>Halvex.ini.before-restore, "
                             "RestoreLastGood Halvex.ini.lastgood>Halvex.ini";
// Ends with a separator, so another step has to follow it. FinishedNote below also begins with one
// and belongs between two steps.
const std::string SetAside = "SetDamagedAside Halvex.ini>Halvex.ini.damaged, ";
const std::string FinishedNote = ", RemoveFinishedNote Halvex.ini.bak.done, ";

// Rows read: name, state, start, game's end, restore. Neighbouring rows often differ in one fact.
// With a finished note, the start's copy at time 300 against a last good copy at 200 gives
// KeepFinishedCopy; the same copy at 100 gives DropFinishedCopy, and so does a newer one that is
// cut short. Without the note, the copy is put back over a cut launch profile, but dropped when
// the launch profile is whole and holds all the copy held.
const PlanCase PlanCases[] = {
    {"no launch profile",
     {PlanGame},
     "Seed TacticalOps.ini>Halvex.ini, " + Written,
     "",
     NoLastGood},
    {"a whole launch profile", {PlanGame, PlanSaved}, Written, Saved, NoLastGood},
    {"a damaged one with a whole last good copy",
     {PlanGame, PlanZeros, std::nullopt, PlanSaved},
     SetAside + "Repair Halvex.ini.lastgood>Halvex.ini, " + Written,
     "Flush Halvex.ini",
     Restored},
    {"a damaged one without a whole last good copy",
     {PlanGame, PlanZeros, std::nullopt, PlanZeros},
     SetAside + "RepairFromGame TacticalOps.ini>Halvex.ini, " + Written,
     "Flush Halvex.ini",
     NoLastGood},
    {"a launch profile cut short of the last good copy's sections",
     {PlanGame, PlanSaved.substr(0, 30), std::nullopt, PlanSaved},
     SetAside + "Repair Halvex.ini.lastgood>Halvex.ini, " + Written,
     "Flush Halvex.ini",
     Restored},
    {"a cut-short start's copy",
     {PlanGame, "[Engine]\r\nGam", PlanSaved, PlanGame},
     "PutBack Halvex.ini.bak>Halvex.ini, " + Written,
     "Flush Halvex.ini", // the cut file itself is cut short of the last good copy
     "Refuse Halvex.ini.bak"},
    {"a finished start's copy",
     {PlanGame, PlanSaved, PlanSaved, PlanGame, true},
     "KeepFinishedCopy Halvex.ini.bak>Halvex.ini.lastgood" + FinishedNote + Written,
     Saved + ", DropFinishedCopy Halvex.ini.bak, RemoveFinishedNote Halvex.ini.bak.done",
     Restored},
    {"a finished start's copy, older than the last good copy",
     RollbackOlder({PlanGame, PlanSaved, PlanSaved, PlanSaved, true}),
     "DropFinishedCopy Halvex.ini.bak" + FinishedNote + Written,
     Saved + ", DropFinishedCopy Halvex.ini.bak, RemoveFinishedNote Halvex.ini.bak.done", Restored},
    {"a finished start's copy, cut short of the last good copy",
     {PlanGame, PlanSaved, "[Engine]\r\nGamma=2", PlanSaved, true},
     "DropFinishedCopy Halvex.ini.bak" + FinishedNote + Written,
     Saved + ", DropFinishedCopy Halvex.ini.bak, RemoveFinishedNote Halvex.ini.bak.done",
     Restored},
    {"a last good copy that cannot be read",
     UnreadableLastGood({PlanGame, PlanSaved, std::nullopt, PlanSaved}),
     "KeepCopy Halvex.ini>Halvex.ini.bak, ApplyList, Flush Halvex.ini, DropCopy Halvex.ini.bak",
     "Flush Halvex.ini", NoLastGood},
    {"a read-only launch profile",
     {PlanGame, PlanSaved, std::nullopt, std::nullopt, false, true},
     "ApplyList",
     "",
     NoLastGood},
    {"a launch profile that cannot be read",
     {PlanGame, PlanSaved, std::nullopt, std::nullopt, false, false, true},
     "Refuse Halvex.ini",
     "Flush Halvex.ini",
     NoLastGood},
    {"a damaged game profile", {PlanZeros, PlanSaved}, "StopMerge Halvex.ini", Saved, NoLastGood},
    {"a damaged game profile and no launch profile",
     {PlanZeros},
     "Refuse Halvex.ini",
     "",
     NoLastGood},
    {"a damaged launch and game profile",
     {PlanZeros, PlanZeros},
     "Refuse Halvex.ini",
     "Flush Halvex.ini",
     NoLastGood},
    {"a damaged launch profile and nothing to make it from",
     {std::nullopt, PlanZeros},
     "MoveDamagedAside Halvex.ini>Halvex.ini.damaged, ApplyList",
     "Flush Halvex.ini",
     NoLastGood},
    {"a launch profile in UTF-16", {PlanGame, AsciiAsUtf16(PlanSaved)}, Written, Saved, NoLastGood},
    {"a cut-short start's copy, older than the last good copy, the save damaged",
     RollbackOlder({PlanGame, PlanZeros, PlanGame, PlanSaved}),
     "DropLeftCopy Halvex.ini.bak, " + SetAside + "Repair Halvex.ini.lastgood>Halvex.ini, " +
         Written,
     "Flush Halvex.ini", "DropLeftCopy Halvex.ini.bak, " + Restored},
    {"a cut-short start's copy beside a whole save that holds all it held",
     {PlanGame, PlanSaved, PlanGame, PlanGame},
     "DropLeftCopy Halvex.ini.bak, " + Written,
     Saved + ", DropLeftCopy Halvex.ini.bak",
     "DropLeftCopy Halvex.ini.bak, " + Restored},
    {"a cut-short start's copy, the last good copy held",
     UnreadableLastGood({PlanGame, "[Engine]\r\nGam", PlanSaved, PlanGame}), "Refuse Halvex.ini",
     "Flush Halvex.ini", NoLastGood},
    {"a launch profile ending mid-line, the last good copy held",
     UnreadableLastGood({PlanGame, PlanSaved.substr(0, 30), std::nullopt, PlanSaved}),
     "Refuse Halvex.ini", "Flush Halvex.ini", NoLastGood},
    {"a read-only launch profile that looks cut short",
     {PlanGame, PlanSaved.substr(0, 30), std::nullopt, PlanSaved, false, true},
     "ApplyList",
     "",
     Restored},
    {"a finished start's copy that cannot be read",
     UnreadableRollback({PlanGame, PlanSaved, PlanSaved, PlanGame, true}), "SkipList Halvex.ini",
     Saved + ", DropFinishedCopy Halvex.ini.bak, RemoveFinishedNote Halvex.ini.bak.done", Restored},
    {"a finished start's copy that cannot be read, beside a damaged launch profile",
     UnreadableRollback({PlanGame, PlanZeros, PlanSaved, PlanGame, true}), "Refuse Halvex.ini",
     "Flush Halvex.ini", Restored},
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

// What the list is applied to, and the messages of the plans that stop before it.
TEST(Plan, TheStartsBaseAndMessages) {
  OverlayFiles files = OverlayFiles::In("C:\\Games\\Tactical Ops\\");
  // No finished note, so the start's copy counts as left over from a start that did not finish.
  FolderState putBack{PlanGame, "[Engine]\r\nGam", PlanSaved};
  EXPECT_EQ(PlanStart(ReadingOf(putBack, files), files).Base.Path, files.RollbackCopy);
  FolderState repaired{PlanGame, PlanZeros, std::nullopt, PlanSaved};
  Plan repair = PlanStart(ReadingOf(repaired, files), files);
  // The base is the copy the repair reads from, while Damage below describes the launch profile
  // being replaced.
  EXPECT_EQ(repair.Base.Path, files.LastGoodCopy);
  EXPECT_EQ(repair.Damage, ProfileDamage::OnlyZeroBytes);

  // [Engine] with its line end takes 10 bytes and Gamma=1 with its own takes 9, so the zeros begin
  // at offset 19, counted from 0. That is the number in both messages below.
  FolderState gameDamaged{"[Engine]\r\nGamma=1\r\n" + std::string(9, '\0')};
  Plan refused = PlanStart(ReadingOf(gameDamaged, files), files);
  const PlanStep* refuse = refused.Find(Step::Refuse);
  // Find gives a pointer that is followed next, so the test has to stop here if the step is not in
  // the plan.
  ASSERT_TRUE(refuse);
  EXPECT_EQ(refuse->Message, files.LaunchProfile +
                                 " kann nicht angelegt werden: " + files.GameProfile +
                                 " ist beschädigt: ab Byte 19 enthält die Datei Nullbytes");
  // A refusal for a file that cannot be read names that file.
  Plan held = PlanStart(
      ReadingOf(UnreadableLastGood({PlanGame, PlanZeros, std::nullopt, PlanSaved}), files), files);
  ASSERT_TRUE(held.Find(Step::Refuse));
  // The game profile is whole, yet the plan refuses instead of using RepairFromGame, as it does
  // when the last good copy is readable but damaged. The error text comes from the same number 32
  // that ReadingOf sets.
  EXPECT_EQ(held.Find(Step::Refuse)->Message,
            files.LaunchProfile + " kann nicht angelegt werden: " + files.LastGoodCopy +
                " kann nicht gelesen werden: " + SystemErrorMessage(32));
  // With a whole launch profile beside the same damaged game profile, the start gives StopMerge
  // instead of Refuse. Its message then holds just the damage, without the part about a file that
  // cannot be created.
  gameDamaged.Launch = PlanSaved;
  Plan stopped = PlanStart(ReadingOf(gameDamaged, files), files);
  const PlanStep* stop = stopped.Find(Step::StopMerge);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->Message,
            files.GameProfile + " ist beschädigt: ab Byte 19 enthält die Datei Nullbytes");
}

} // namespace
