// The plan of a restore by hand (Plan.h): only the checker's --restore takes it.
#include "Plan.h"

#include "SysUtils.h"

namespace {

// A refused restore is a plan of one Refuse step carrying the reason; CarryOut does nothing for
// that step, so no file is touched.
Plan RefusedRestore(const ProfileReading& lastGood, const std::string& why) {
  Plan plan;
  PlanStep refuse = NewStep(Step::Refuse, "", lastGood.Path, lastGood);
  refuse.Message = why;
  plan.Steps.push_back(std::move(refuse));
  return plan;
}

} // namespace

// Only builds the list of steps; CarryOut does the file work later. Each check on the last good
// copy returns before a step is queued.
Plan PlanRestore(const FolderReading& folder, const OverlayFiles& files) {
  const ProfileReading& lastGood = folder.LastGood;
  const std::string lastGoodName = files.NameOf(files.LastGoodCopy);
  if (!lastGood.Present)
    return RefusedRestore(lastGood, "There is no last good copy " + lastGoodName + " to put back.");
  if (!lastGood.Readable())
    return RefusedRestore(lastGood, "The last good copy " + lastGoodName + " cannot be read (" +
                                        SystemErrorMessage(lastGood.ReadError) +
                                        "): it is not put back.");
  if (!lastGood.Whole())
    return RefusedRestore(lastGood, "The last good copy " + lastGoodName + " is damaged itself (" +
                                        DamageText(lastGood.Facts.Damage, lastGood.Facts) +
                                        "): it is not put back.");
  Plan plan;
  plan.Base = lastGood;
  for (const std::string& path : folder.Leftovers)
    plan.Steps.push_back(NewStep(Step::RemoveLeftover, "", path));
  std::string setAside =
      folder.FreeSetAsideName.empty() ? files.RestoredOver : folder.FreeSetAsideName;
  // Must come before PutInPlace, which overwrites these bytes.
  if (folder.Launch.Present)
    plan.Steps.push_back(
        NewStep(Step::SetAsideBeforeRestore, files.LaunchProfile, setAside, folder.Launch));
  std::string aside = folder.BuiltAside(files);
  // The order matters: JudgeBuilt compares the built file with the last good copy's facts and
  // records its fingerprint, without which PutInPlace refuses the file.
  plan.Steps.push_back(NewStep(Step::BuildAside, files.LastGoodCopy, aside, lastGood));
  plan.Steps.push_back(NewStep(Step::FlushAside, "", aside));
  plan.Steps.push_back(NewStep(Step::JudgeBuilt, files.LastGoodCopy, aside, lastGood));
  // Carries the launch profile's reading, so that PutInPlace fails if that file has changed since,
  // or has appeared where there was none.
  PlanStep put = NewStep(Step::PutInPlace, aside, folder.PlaceOfLaunch(files), folder.Launch);
  // A missing or read-only launch profile is replaced by moving the built file over it instead.
  put.InPlace = folder.Launch.Present && !folder.Launch.ReadOnly; // its bytes are set aside first
  plan.Steps.push_back(std::move(put));
  return plan;
}
