#include "Plan.h"

#include "MessageTexts.h"
#include "SysUtils.h"

const PlanStep* Plan::Find(Step what) const {
  for (const PlanStep& step : Steps)
    if (step.What == what)
      return &step;
  return nullptr;
}

std::string Plan::Aside() const {
  const PlanStep* build = Find(Step::BuildAside);
  return build ? build->To : "";
}

PlanStep NewStep(Step what, std::string from, std::string to, ProfileReading about) {
  return PlanStep{what, std::move(from), std::move(to), std::move(about), false, {}, {}, false};
}

namespace {

// A start's plan, step by step: the leftovers, then the base, then the build.
class StartPlanner {
public:
  StartPlanner(const FolderReading& folder, const OverlayFiles& files)
      : Folder(folder), Files(files), Launch(folder.Launch), LastGood(folder.LastGood) {}

  // A game profile that cannot be read stops the list; a damaged launch profile is repaired
  // all the same, without it.
  Plan Make() {
    for (const std::string& path : Folder.Leftovers)
      Add(NewStep(Step::RemoveLeftover, "", path));
    if (ChooseBase()) {
      std::string stop = GameProfileTrouble();
      if (stop.empty() || Result.Damaged.Present)
        Build(stop.empty());
      if (!stop.empty()) {
        PlanStep stopMerge = NewStep(Step::StopMerge, "", Files.LaunchProfile, Folder.Game);
        stopMerge.Message = stop;
        Add(std::move(stopMerge));
      }
    }
    return std::move(Result);
  }

private:
  void Add(PlanStep step) { Result.Steps.push_back(std::move(step)); }

  // Ends the plan with a refusal, the player's box saying this.
  bool RefuseWith(const ProfileReading& about, std::string message, std::string change = "") {
    PlanStep step = NewStep(Step::Refuse, "", Files.LaunchProfile, about);
    step.Message = std::move(message);
    step.Change = std::move(change);
    Add(std::move(step));
    return false;
  }
  // Ends the plan with a refusal to make the launch profile, for this reason.
  bool Refuse(const ProfileReading& about, const std::string& reason,
              const std::string& change = "") {
    return RefuseWith(about, CreateErrorText(Files.LaunchProfile, reason), change);
  }
  // A file the start needs cannot be read: the refusal names it and the system's reason. A
  // launch profile that cannot be read is named as what failed, a read.
  bool RefuseUnreadable(const ProfileReading& about) {
    std::string why = OpenErrorText(about.Path, SystemErrorMessage(about.ReadError));
    return about.Path == Files.LaunchProfile ? RefuseWith(about, why) : Refuse(about, why);
  }

  // The game profile, whole, as the source of a copy; refused otherwise.
  bool WholeGameProfile() {
    const ProfileReading& game = Folder.Game;
    if (!game.Readable())
      return RefuseUnreadable(game);
    if (game.Facts.Damage != ProfileDamage::None)
      return Refuse(game, DamageMessage(Files.GameProfile, game.Facts.Damage, game.Facts),
                    RemakeGameProfileText(Files.GameProfile)); // it stays so until it is remade
    return true;
  }

  // The launch profile when it is whole; when it is missing, a first start: a seed from the game
  // profile, the last good copy (the game's earlier saves) moved first to a name no later save
  // replaces, where the player finds it; a repair when it is damaged. False when refused.
  bool ChooseBase() {
    if (!Launch.Present) {
      if (Folder.Game.Present && !WholeGameProfile())
        return false; // the last good copy stays where it is until a first start can be made
      if (LastGood.Present) {
        const std::string& keep =
            Folder.FreeBeforeResetName.empty() ? Files.BeforeReset : Folder.FreeBeforeResetName;
        Add(NewStep(Step::KeepBeforeReset, Files.LastGoodCopy, keep, LastGood));
        LastGoodMoved = true;
      }
      if (Folder.Game.Present)
        Result.Base = Folder.Game; // a seed: a copy of a read-only game profile is read-only
      return true;                 // without one, the game makes its own profile on its first start
    }
    if (!Launch.Readable()) // what cannot be read cannot be judged
      return RefuseUnreadable(Launch);
    if (CutUnjudged(Launch, LastGood)) // a cut the held last good copy would tell
      return RefuseUnreadable(LastGood);
    ProfileDamage damage = LaunchDamage(Launch, LastGood, Folder.Game);
    if (damage == ProfileDamage::None) {
      Result.Base = Launch;
      Result.LaunchWhole = true;
      return true;
    }
    Result.Damaged = Launch;
    Result.Damage = damage;
    return Repair();
  }

  // From the last good copy when it is whole (it alone decides, whatever the game profile holds),
  // else from the game profile when it is whole; without either the damaged profile is moved
  // aside. The damaged profile is set aside under a name no earlier one took, and a read-only
  // mark it had stays on what takes its place; no other file's mark comes with the base.
  bool Repair() {
    const std::string& aside =
        Folder.FreeDamagedName.empty() ? Files.DamagedCopy : Folder.FreeDamagedName;
    if (LastGood.Present && !LastGood.Readable())
      return RefuseUnreadable(LastGood); // the choice waits for a start that can read it
    bool fromLastGood = LastGood.Whole();
    if (!fromLastGood && Folder.Game.Present && !WholeGameProfile())
      return false;
    if (!fromLastGood && !Folder.Game.Present) {
      Add(NewStep(Step::MoveDamagedAside, Files.LaunchProfile, aside, Result.Damaged));
      return true; // no base: the game makes its own profile
    }
    Add(NewStep(Step::SetDamagedAside, Files.LaunchProfile, aside, Result.Damaged));
    if (Result.Damage == ProfileDamage::CutShort && MayBeAnEdit(Launch.Facts))
      Result.Notice = EditSetAsideText(Files.LaunchProfile, aside, LastGood.Path);
    Result.Base = fromLastGood ? LastGood : Folder.Game;
    Result.Base.ReadOnly = Launch.ReadOnly;
    return true;
  }

  // A game profile that cannot be read would have lines skipped without a word: why no line is
  // applied, or nothing.
  std::string GameProfileTrouble() const {
    const ProfileReading& game = Folder.Game;
    if (game.Present && !game.Readable())
      return OpenErrorText(Files.GameProfile, SystemErrorMessage(game.ReadError));
    if (game.Present && game.Facts.Damage != ProfileDamage::None)
      return DamageMessage(Files.GameProfile, game.Facts.Damage, game.Facts);
    return "";
  }

  // Whether the base may become the last good copy: only a save replaces it (the launch profile
  // as the game or the player left it); a seed from the game profile only begins one where there
  // is none. Never a read-only base (the game cannot have saved into it), never over a last good
  // copy the player marked read-only, and only when it holds other bytes and may take that place
  // by the rules.
  bool KeepsLastGood(const ProfileReading& base) const {
    if (LastGoodMoved)
      return base.Path == Files.GameProfile && !base.ReadOnly; // a first start's, as with none
    bool save = base.Path == Files.LaunchProfile;
    bool firstCopy = base.Path == Files.GameProfile && !LastGood.Present;
    return (save || firstCopy) && !base.ReadOnly && !LastGood.ReadOnly &&
           !(LastGood.Readable() && LastGood.Facts.Fingerprint == base.Facts.Fingerprint) &&
           JudgeForLastGood(base, LastGood) == LastGoodVerdict::Replaces;
  }

  // The base kept as the last good copy when it may take that place, then copied aside (next to
  // the file a linked launch profile points to), the list applied to the copy (withList), the
  // copy judged and put in place. Without a base there is nothing to build: no line can take
  // effect.
  void Build(bool withList) {
    const ProfileReading& base = Result.Base;
    const std::string aside = Folder.BuiltAside(Files);
    PlanStep apply = NewStep(Step::ApplyList, Files.SettingsList, aside);
    if (!base.Present) {
      if (withList)
        Add(std::move(apply));
      return;
    }
    bool kept = KeepsLastGood(base);
    if (kept)
      Add(NewStep(Step::KeepLastGood, base.Path, Files.LastGoodCopy, base));
    PlanStep build = NewStep(Step::BuildAside, base.Path, aside, base);
    build.ReadOnly = base.ReadOnly;
    Add(std::move(build));
    if (base.ReadOnly) // the list stops at its first line that writes
      apply.Message = IniWriteErrorText(Files.LaunchProfile);
    if (withList)
      Add(std::move(apply));
    Result.DropsUnwrittenCopy = base.Path == Files.LaunchProfile;
    Add(NewStep(Step::FlushAside, "", aside));
    Add(NewStep(Step::JudgeBuilt, base.Path, aside, base));
    PlanStep put = NewStep(Step::PutInPlace, aside, Folder.PlaceOfLaunch(Files), Launch);
    put.InPlace = HeldElsewhere(kept && base.Path == Files.LaunchProfile);
    Add(std::move(put));
  }

  // Whether the launch profile's bytes stand whole in another file while it is rewritten in
  // place: in the copy a repair set aside, in the last good copy this start keeps of it, or in a
  // last good copy that holds them already. A read-only one, which cannot be opened to be
  // written, is renamed over with its mark.
  bool HeldElsewhere(bool keptAsLastGood) const {
    if (!Launch.Present || Launch.ReadOnly)
      return false;
    bool sameAsLastGood = LastGood.Readable() && Launch.Readable() &&
                          LastGood.Facts.Fingerprint == Launch.Facts.Fingerprint;
    return Result.Damaged.Present || keptAsLastGood || sameAsLastGood;
  }

  const FolderReading& Folder;
  const OverlayFiles& Files;
  const ProfileReading& Launch;
  const ProfileReading& LastGood;
  bool LastGoodMoved = false; // a first start moves it to a name of its own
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
  plan.Steps.push_back(NewStep(Step::FlushSave, "", files.LaunchProfile));
  if (!folder.LastGood.ReadOnly &&
      JudgeForLastGood(folder.Launch, folder.LastGood) == LastGoodVerdict::Replaces)
    plan.Steps.push_back(
        NewStep(Step::KeepLastGood, files.LaunchProfile, files.LastGoodCopy, folder.Launch));
  return plan;
}
