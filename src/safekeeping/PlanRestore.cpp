// The plan of a restore by hand (Plan.h): only the checker's --restore takes it.
#include "Plan.h"

#include "SysUtils.h"

namespace {

// The plan holds the Refuse step alone and an empty Base, so carrying it out touches no file. The
// reading passed in is the file the refusal is about: the last good copy, or the start's copy when
// that one stands in the way.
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
  const std::string lastGoodName = files.NameOf(files.LastGoodCopy);
  if (!lastGood.Present)
    return RefusedRestore(lastGood, "There is no last good copy " + lastGoodName + " to put back.");
  // Asked before the damage, because facts can be judged only from bytes that were read; the
  // reason given here is the system's read error.
  if (!lastGood.Readable())
    return RefusedRestore(lastGood, "The last good copy " + lastGoodName + " cannot be read (" +
                                        SystemErrorMessage(lastGood.ReadError) +
                                        "): it is not put back.");
  if (!lastGood.Whole())
    return RefusedRestore(lastGood, "The last good copy " + lastGoodName + " is damaged itself (" +
                                        DamageText(lastGood.Facts.Damage, lastGood.Facts) +
                                        "): it is not put back.");
  // A cut-short start's copy that the next start puts back is the newest whole save; one it
  // drops goes first here: put back over the restored profile, it would undo the restore.
  bool leftCopy = folder.Rollback.Present && !folder.FinishedNote;
  // Without a cut-short copy PutBack is only a filler, so the test below asks leftCopy as well. A
  // copy with its finished note is not judged and stays where it is.
  LeftCopyVerdict left =
      leftCopy ? JudgeLeftCopy(folder.Rollback, folder.Launch, lastGood) : LeftCopyVerdict::PutBack;
  if (leftCopy && left == LeftCopyVerdict::PutBack)
    return RefusedRestore(folder.Rollback,
                          files.NameOf(files.RollbackCopy) +
                              " was left by a start that was cut short: it holds " +
                              files.NameOf(files.LaunchProfile) +
                              " as that start found it, the newest whole save, and the next start "
                              "puts it back: start the launcher once instead.");
  Plan plan;
  plan.Base = lastGood;
  if (leftCopy) {
    plan.Steps.push_back(NewStep(Step::DropLeftCopy, "", files.RollbackCopy, folder.Rollback));
    plan.LeftCopy = left;
  }
  std::string setAside =
      folder.FreeSetAsideName.empty() ? files.RestoredOver : folder.FreeSetAsideName;
  // Has to come before the restore step, which overwrites the launch profile. A missing launch
  // profile leaves nothing to set aside, and the restore then stands without this step.
  if (folder.Launch.Present)
    plan.Steps.push_back(
        NewStep(Step::SetAsideBeforeRestore, files.LaunchProfile, setAside, folder.Launch));
  // Copied rather than moved, so the last good copy remains for another restore. Its reading goes
  // along so that JudgedBytes can tell whether the copy made holds the bytes judged here.
  plan.Steps.push_back(
      NewStep(Step::RestoreLastGood, files.LastGoodCopy, files.LaunchProfile, lastGood));
  return plan;
}
