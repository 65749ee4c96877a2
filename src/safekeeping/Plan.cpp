#include "Plan.h"

#include "MessageTexts.h"
#include "SysUtils.h"

const PlanStep* Plan::Find(Step what) const {
  for (const PlanStep& step : Steps)
    if (step.What == what)
      return &step;
  return nullptr;
}

bool MakesLaunchProfileWhole(Step what) {
  switch (what) {
  case Step::PutBack:
  case Step::SetDamagedAside:
  case Step::MoveDamagedAside:
  case Step::Repair:
  case Step::RepairFromGame:
  case Step::Seed: return true;
  default: return false;
  }
}

PlanStep NewStep(Step what, std::string from, std::string to, ProfileReading about) {
  PlanStep step{what, std::move(from), std::move(to), std::move(about), LastGoodVerdict::Replaces,
                {}};
  return step;
}

namespace {

// A start's plan, step by step, each step's outcome kept in the readings of the launch profile
// and the last good copy as they will be after it.
class StartPlanner {
public:
  StartPlanner(const FolderReading& folder, const OverlayFiles& files)
      : Folder(folder), Files(files), Launch(folder.Launch), LastGood(folder.LastGood) {}

  Plan Make() {
    RemoveLeftovers();
    if (RecoverLeftCopy() && MakeWhole() && GameProfileReadable() && FinishedPairCleared())
      KeepCopyAndApplyList();
    Result.Base = Launch;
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
  // A file the start needs cannot be read: the refusal names it and the system's reason.
  bool RefuseUnreadable(const ProfileReading& about) {
    std::string why = SystemErrorMessage(about.ReadError);
    return Refuse(about, about.Path == Files.LaunchProfile ? why : OpenErrorText(about.Path, why));
  }

  void RemoveLeftovers() {
    for (const std::string& path : Folder.Leftovers)
      Add(NewStep(Step::RemoveLeftover, "", path));
  }

  // A copy without a note was left by a start that was cut short: it is put back unless a newer
  // whole save supersedes it. A copy with a note was left by a finished start: never put
  // back, it becomes the last good copy if it may. False when the plan ends here.
  bool RecoverLeftCopy() {
    const ProfileReading& copy = Folder.Rollback;
    if (!Folder.FinishedNote) {
      if (!copy.Present)
        return true;
      Result.LeftCopy = JudgeLeftCopy(copy, Launch, LastGood);
      if (Result.LeftCopy == LeftCopyVerdict::LastGoodUnreadable)
        return RefuseUnreadable(LastGood); // which is newest waits for a start that can read it
      if (Result.LeftCopy != LeftCopyVerdict::PutBack) {
        Add(NewStep(Step::DropLeftCopy, "", Files.RollbackCopy, copy));
        return true;
      }
      Add(NewStep(Step::PutBack, Files.RollbackCopy, Files.LaunchProfile, copy));
      Launch = copy;
      return true;
    }
    if (copy.Present && !copy.Readable()) {
      HeldFinishedCopy = true; // judged by a start that can read it; the pair stays till then
      return true;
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
    return true;
  }

  // A finished start's copy that cannot be read stays with its note, so this start can keep no
  // copy of its own: the list waits, and the game starts on the launch profile as it is.
  bool FinishedPairCleared() {
    if (!HeldFinishedCopy)
      return true;
    const ProfileReading& copy = Folder.Rollback;
    PlanStep skip = NewStep(Step::SkipList, "", Files.LaunchProfile, copy);
    skip.Message = NoRollbackCopyText(Files.RollbackCopy, SystemErrorMessage(copy.ReadError));
    Add(std::move(skip));
    return false;
  }

  // The game profile, whole, as the source of a copy; refused otherwise.
  bool WholeGameProfile() {
    const ProfileReading& game = Folder.Game;
    if (!game.Readable())
      return RefuseUnreadable(game);
    if (game.Facts.Damage != ProfileDamage::None)
      return Refuse(game, DamageMessage(Files.GameProfile, game.Facts.Damage, game.Facts));
    return true;
  }

  // Repairs a damaged launch profile, or seeds a missing one; false when refused.
  bool MakeWhole() {
    // A finished start's copy that cannot be read may hold a newer save than either source.
    bool needsSource = !Launch.Present || !Launch.Readable() || CutUnjudged(Launch, LastGood) ||
                       LaunchDamage(Launch, LastGood, Folder.Game) != ProfileDamage::None;
    if (HeldFinishedCopy && needsSource)
      return RefuseUnreadable(Folder.Rollback);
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
    if (CutUnjudged(Launch, LastGood)) // a cut the held last good copy would tell
      return RefuseUnreadable(LastGood);
    ProfileDamage damage = LaunchDamage(Launch, LastGood, Folder.Game);
    if (damage == ProfileDamage::None)
      return true;
    Result.Damaged = Launch;
    Result.Damage = damage;
    return Repair();
  }

  // From the last good copy when it is whole (it alone decides, whatever the game profile holds),
  // else from the game profile when it is whole; without either the damaged profile is moved
  // aside. The damaged profile is set aside under a name no earlier one took, and a read-only
  // mark it had stays on what takes its place.
  bool Repair() {
    if (LastGood.Present && !LastGood.Readable())
      return RefuseUnreadable(LastGood); // the choice waits for a start that can read it
    bool fromLastGood = LastGood.Whole();
    if (!fromLastGood && Folder.Game.Present && !WholeGameProfile())
      return false;
    const std::string& aside =
        Folder.FreeDamagedName.empty() ? Files.DamagedCopy : Folder.FreeDamagedName;
    if (!fromLastGood && !Folder.Game.Present) {
      Add(NewStep(Step::MoveDamagedAside, Files.LaunchProfile, aside, Result.Damaged));
      Launch = ProfileReading();
      Launch.Path = Files.LaunchProfile;
      return true;
    }
    Add(NewStep(Step::SetDamagedAside, Files.LaunchProfile, aside, Result.Damaged));
    const ProfileReading& source = fromLastGood ? LastGood : Folder.Game;
    Add(NewStep(fromLastGood ? Step::Repair : Step::RepairFromGame,
                fromLastGood ? Files.LastGoodCopy : Files.GameProfile, Files.LaunchProfile,
                source));
    bool readOnly = Launch.ReadOnly;
    Launch = source;
    Launch.ReadOnly = readOnly;
    return true;
  }

  // A game profile that cannot be read would have lines skipped without a word.
  bool GameProfileReadable() {
    const ProfileReading& game = Folder.Game;
    std::string message;
    if (game.Present && !game.Readable())
      message = OpenErrorText(Files.GameProfile, SystemErrorMessage(game.ReadError));
    else if (game.Present && game.Facts.Damage != ProfileDamage::None)
      message = DamageMessage(Files.GameProfile, game.Facts.Damage, game.Facts);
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
    PlanStep apply = NewStep(Step::ApplyList, Files.SettingsList, Files.LaunchProfile);
    if (Launch.Present && Launch.ReadOnly) // the list stops at its first line that writes
      apply.Message = IniWriteErrorText(Files.LaunchProfile);
    Add(std::move(apply));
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
  bool HeldFinishedCopy = false;
  Plan Result;
};

} // namespace

Plan PlanStart(const FolderReading& folder, const OverlayFiles& files) {
  return StartPlanner(folder, files).Make();
}

Plan PlanGameEnd(const FolderReading& folder, const OverlayFiles& files) {
  Plan plan;
  plan.Base = folder.Launch;
  if (!folder.Launch.Present || folder.Launch.ReadOnly)
    return plan;
  plan.Steps.push_back(NewStep(Step::Flush, "", files.LaunchProfile));
  if (JudgeForLastGood(folder.Launch, folder.LastGood) != LastGoodVerdict::Replaces)
    return plan;
  plan.Steps.push_back(
      NewStep(Step::SaveAsLastGood, files.LaunchProfile, files.LastGoodCopy, folder.Launch));
  // A start's copy older than the save that now is the last good copy goes: a finished start's
  // before its note, so that a copy is never left without the note that it finished; a cut-short
  // start's when the save is whole and not older than it (the next start would not put it back).
  if (folder.FinishedNote) {
    if (folder.Rollback.Present) {
      PlanStep drop = NewStep(Step::DropFinishedCopy, "", files.RollbackCopy, folder.Rollback);
      drop.Verdict = LastGoodVerdict::Older;
      plan.Steps.push_back(std::move(drop));
    }
    plan.Steps.push_back(NewStep(Step::RemoveFinishedNote, "", files.FinishedNote));
  } else if (folder.Rollback.Present &&
             JudgeLeftCopy(folder.Rollback, folder.Launch, folder.Launch) ==
                 LeftCopyVerdict::LaunchProfileWhole) {
    plan.Steps.push_back(NewStep(Step::DropLeftCopy, "", files.RollbackCopy, folder.Rollback));
    plan.LeftCopy = LeftCopyVerdict::LaunchProfileWhole;
  }
  return plan;
}
