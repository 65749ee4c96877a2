#include "Plan.h"

#include "MessageTexts.h"
#include "SysUtils.h"

const PlanStep* Plan::Find(Step what) const {
  for (const PlanStep& step : Steps)
    if (step.What == what)
      return &step;
  return nullptr;
}

namespace {

PlanStep NewStep(Step what, std::string from, std::string to, ProfileReading about = {}) {
  PlanStep step{what, std::move(from), std::move(to), std::move(about), LastGoodVerdict::Replaces,
                {}};
  return step;
}

// A start's plan, step by step, each step's outcome kept in the readings of the launch profile
// and the last good copy as they will be after it.
class StartPlanner {
public:
  StartPlanner(const FolderReading& folder, const OverlayFiles& files)
      : Folder(folder), Files(files), Launch(folder.Launch), LastGood(folder.LastGood) {}

  Plan Make() {
    RemoveLeftovers();
    RecoverLeftCopy();
    if (MakeWhole() && GameProfileReadable())
      KeepCopyAndApplyList();
    Result.Base = Launch;
    Result.LastGood = LastGood;
    return std::move(Result);
  }

private:
  void Add(PlanStep step) { Result.Steps.push_back(std::move(step)); }

  // Ends the plan with a refusal to make the launch profile, for this reason.
  bool Refuse(const ProfileReading& about, const std::string& reason) {
    PlanStep step = NewStep(Step::Refuse, "", Files.LaunchProfile, about);
    step.Message = CreateErrorText(Files.LaunchProfile, reason);
    Add(std::move(step));
    return false;
  }
  bool RefuseUnreadable(const ProfileReading& about) {
    return Refuse(about, SystemErrorMessage(about.ReadError));
  }

  void RemoveLeftovers() {
    const std::pair<bool, std::string> leftovers[] = {
        {Folder.LaunchTemporary, Files.LaunchProfile + ".tmp"},
        {Folder.RollbackTemporary, Files.RollbackCopy + ".tmp"},
        {Folder.LastGoodTemporary, Files.LastGoodCopy + ".tmp"}};
    for (const auto& [left, path] : leftovers)
      if (left)
        Add(NewStep(Step::RemoveLeftover, "", path));
  }

  // A copy without a note was left by a start that was cut short: it is put back. A copy with a
  // note was left by a finished start: never put back, it becomes the last good copy if it may.
  void RecoverLeftCopy() {
    const ProfileReading& copy = Folder.Rollback;
    if (!Folder.FinishedNote) {
      if (copy.Present) {
        Add(NewStep(Step::PutBack, Files.RollbackCopy, Files.LaunchProfile, copy));
        Launch = copy;
      }
      return;
    }
    if (copy.Present) {
      LastGoodVerdict verdict = JudgeFinishedCopy(copy, LastGood);
      if (verdict == LastGoodVerdict::Replaces) {
        Add(NewStep(Step::KeepFinishedCopy, Files.RollbackCopy, Files.LastGoodCopy, copy));
        LastGood = copy;
      } else {
        PlanStep drop = NewStep(Step::DropFinishedCopy, "", Files.RollbackCopy, copy);
        drop.Verdict = verdict;
        Add(std::move(drop));
      }
    }
    Add(NewStep(Step::RemoveFinishedNote, "", Files.FinishedNote));
  }

  // The game profile, whole, as the source of a copy; refused otherwise.
  bool WholeGameProfile() {
    const ProfileReading& game = Folder.Game;
    if (!game.Readable())
      return RefuseUnreadable(game);
    if (game.Facts.Damage != ProfileDamage::None)
      return Refuse(game, DamageMessage(Files.GameProfile, game.Facts));
    return true;
  }

  // Repairs a damaged launch profile, or seeds a missing one; false when refused.
  bool MakeWhole() {
    if (!Launch.Present) {
      if (!Folder.Game.Present)
        return true; // the game makes its own profile on its first start
      if (!WholeGameProfile())
        return false;
      Add(NewStep(Step::Seed, Files.GameProfile, Files.LaunchProfile, Folder.Game));
      Launch = Folder.Game;
      return true;
    }
    if (!Launch.Readable()) // what cannot be read cannot be judged, nor written into
      return RefuseUnreadable(Launch);
    ProfileReading damaged = Launch;
    damaged.Facts.Damage = LaunchDamage(Launch, LastGood, Folder.Game);
    if (damaged.Facts.Damage == ProfileDamage::None)
      return true;
    Result.Damaged = damaged;
    return Repair(damaged);
  }

  // The last good copy when it is whole (it alone decides, whatever the game profile holds),
  // else the game profile when it is whole; without either the damaged profile is moved aside.
  bool Repair(const ProfileReading& damaged) {
    const ProfileReading* source = nullptr;
    if (LastGood.Present && !LastGood.Readable())
      return RefuseUnreadable(LastGood); // the choice waits for a start that can read it
    if (LastGood.Whole())
      source = &LastGood;
    else if (Folder.Game.Present) {
      if (!WholeGameProfile())
        return false;
      source = &Folder.Game;
    }
    if (!source) {
      Add(NewStep(Step::MoveDamagedAside, Files.LaunchProfile, Files.DamagedCopy, damaged));
      Launch = ProfileReading();
      Launch.Path = Files.LaunchProfile;
      return true;
    }
    Add(NewStep(Step::SetDamagedAside, Files.LaunchProfile, Files.DamagedCopy, damaged));
    Add(NewStep(Step::Repair, source == &LastGood ? Files.LastGoodCopy : Files.GameProfile,
                Files.LaunchProfile, *source));
    Launch = *source;
    return true;
  }

  // A game profile that cannot be read would have lines skipped without a word.
  bool GameProfileReadable() {
    const ProfileReading& game = Folder.Game;
    std::string message;
    if (game.Present && !game.Readable())
      message = OpenErrorText(Files.GameProfile, SystemErrorMessage(game.ReadError));
    else if (game.Present && game.Facts.Damage != ProfileDamage::None)
      message = DamageMessage(Files.GameProfile, game.Facts);
    if (message.empty())
      return true;
    PlanStep stop = NewStep(Step::StopMerge, "", Files.LaunchProfile, game);
    stop.Message = message;
    Add(std::move(stop));
    return false;
  }

  // A read-only launch profile cannot be written, so it gets no copy.
  void KeepCopyAndApplyList() {
    bool keep = Launch.Present && !Launch.ReadOnly;
    if (keep)
      Add(NewStep(Step::KeepCopy, Files.LaunchProfile, Files.RollbackCopy, Launch));
    Add(NewStep(Step::ApplyList, Files.SettingsList, Files.LaunchProfile));
    if (!keep)
      return;
    Add(NewStep(Step::Flush, "", Files.LaunchProfile));
    LastGoodVerdict verdict = JudgeForLastGood(Launch, LastGood);
    if (verdict == LastGoodVerdict::Replaces) {
      Add(NewStep(Step::RetireCopy, Files.RollbackCopy, Files.LastGoodCopy, Launch));
      return;
    }
    PlanStep drop = NewStep(Step::DropCopy, "", Files.RollbackCopy, Launch);
    drop.Verdict = verdict;
    Add(std::move(drop));
  }

  const FolderReading& Folder;
  const OverlayFiles& Files;
  ProfileReading Launch;   // the launch profile as the steps so far leave it
  ProfileReading LastGood; // the last good copy likewise
  Plan Result;
};

} // namespace

Plan PlanStart(const FolderReading& folder, const OverlayFiles& files) {
  return StartPlanner(folder, files).Make();
}

Plan PlanGameEnd(const FolderReading& folder, const OverlayFiles& files) {
  Plan plan;
  plan.Base = folder.Launch;
  plan.LastGood = folder.LastGood;
  if (!folder.Launch.Present || folder.Launch.ReadOnly)
    return plan;
  plan.Steps.push_back(NewStep(Step::Flush, "", files.LaunchProfile));
  if (JudgeForLastGood(folder.Launch, folder.LastGood) != LastGoodVerdict::Replaces)
    return plan;
  plan.Steps.push_back(
      NewStep(Step::SaveAsLastGood, files.LaunchProfile, files.LastGoodCopy, folder.Launch));
  plan.LastGood = folder.Launch;
  // A finished start's copy is older than the save that now is the last good copy: it goes, the
  // copy before its note, so that a copy is never left without the note that it finished.
  if (folder.FinishedNote) {
    if (folder.Rollback.Present) {
      PlanStep drop = NewStep(Step::DropFinishedCopy, "", files.RollbackCopy, folder.Rollback);
      drop.Verdict = LastGoodVerdict::Older;
      plan.Steps.push_back(std::move(drop));
    }
    plan.Steps.push_back(NewStep(Step::RemoveFinishedNote, "", files.FinishedNote));
  }
  return plan;
}

namespace {

Plan RefusedRestore(const ProfileReading& lastGood, const std::string& why) {
  Plan plan;
  PlanStep refuse = NewStep(Step::Refuse, "", lastGood.Path, lastGood);
  refuse.Message = why;
  plan.Steps.push_back(std::move(refuse));
  return plan;
}

} // namespace

Plan PlanRestore(const FolderReading& folder, const OverlayFiles& files) {
  const ProfileReading& lastGood = folder.LastGood;
  if (!lastGood.Present)
    return RefusedRestore(lastGood,
                          "There is no last good copy " + files.LastGoodCopy + " to put back.");
  if (!lastGood.Readable())
    return RefusedRestore(lastGood,
                          "The last good copy " + files.LastGoodCopy + " cannot be read (" +
                              SystemErrorMessage(lastGood.ReadError) + "): it is not put back.");
  if (!lastGood.Whole())
    return RefusedRestore(lastGood, "The last good copy " + files.LastGoodCopy +
                                        " is damaged itself (" + DamageText(lastGood.Facts) +
                                        "): it is not put back.");
  // A cut-short start's copy is newer than the last good copy, and the next start puts it back.
  if (folder.Rollback.Present && !folder.FinishedNote)
    return RefusedRestore(
        folder.Rollback, files.RollbackCopy + " was left by a start that was cut short: it holds " +
                             files.LaunchProfile +
                             " as the game last saved it, newer than the "
                             "last good copy, and the next start puts it back. Nothing was "
                             "changed; start the launcher once instead.");
  Plan plan;
  plan.Base = lastGood;
  plan.LastGood = lastGood;
  std::string setAside =
      folder.FreeSetAsideName.empty() ? files.RestoredOver : folder.FreeSetAsideName;
  if (folder.Launch.Present)
    plan.Steps.push_back(
        NewStep(Step::SetAsideBeforeRestore, files.LaunchProfile, setAside, folder.Launch));
  plan.Steps.push_back(
      NewStep(Step::RestoreLastGood, files.LastGoodCopy, files.LaunchProfile, folder.Launch));
  return plan;
}
