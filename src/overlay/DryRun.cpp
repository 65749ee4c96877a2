#include "DryRun.h"

#include <windows.h>

#include "FileSteps.h"
#include "MessageTexts.h"
#include "OverlayMerge.h"
#include "PlanSteps.h"
#include "StartSteps.h"
#include "WideText.h"

namespace {

// A folder of the trial's own in the system's folder for temporary files, removed with the file
// the trial made in it.
class TrialFolder {
public:
  TrialFolder() {
    wchar_t temp[MAX_PATH + 1] = {};
    DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH)
      return;
    std::wstring folder = temp + std::wstring(L"halvex-check-") +
                          std::to_wstring(GetCurrentProcessId()) + L"-" +
                          std::to_wstring(GetTickCount());
    if (CreateDirectoryW(folder.c_str(), nullptr))
      Folder = Utf8(folder) + "\\";
  }
  ~TrialFolder() {
    if (Folder.empty())
      return;
    RemoveFile(Built());
    RemoveDirectoryW(Wide(Folder).c_str());
  }
  TrialFolder(const TrialFolder&) = delete;
  TrialFolder& operator=(const TrialFolder&) = delete;

  bool Made() const { return !Folder.empty(); }
  // The copy the trial builds: named as the start names its copy aside.
  std::string Built() const { return OverlayFiles::TemporaryOf(Folder + "Halvex.ini"); }

private:
  std::string Folder;
};

// The step of the plan, its copy made in the trial folder instead.
PlanStep InTrial(const PlanStep& step, const TrialFolder& trial) {
  PlanStep moved = step;
  moved.To = trial.Built();
  moved.ReadOnly = false;
  return moved;
}

} // namespace

void DryRunBuild(const Plan& start, const OverlayFiles& files) {
  const PlanStep* build = start.Find(Step::BuildAside);
  const PlanStep* apply = start.Find(Step::ApplyList);
  const PlanStep* judge = start.Find(Step::JudgeBuilt);
  if (!build || !apply || !judge || !apply->Message.empty() || start.Has(Step::Refuse))
    return;
  TrialFolder trial;
  PlanProgress progress;
  if (!trial.Made() || CarryOut(InTrial(*build, trial), progress))
    return;
  int writes = 0;
  try {
    ApplySettingsList(files, trial.Built(), writes);
  } catch (const std::exception&) {
    return; // the checker tells of the list's own errors line by line
  }
  if (writes == 0 && start.DropsUnwrittenCopy)
    return;
  std::optional<StepFailure> failure = CarryOut(InTrial(*judge, trial), progress);
  if (failure && failure->Error == ErrorBuiltDamaged) { // the judgement's, not the trial copy's
    failure->File = OverlayFiles::Standing(judge->To);  // the launch profile, as the start names it
    failure->Operation = WriteOrCreate(judge->To);
    RaiseStepFailure(start, *failure, 0);
  }
}
