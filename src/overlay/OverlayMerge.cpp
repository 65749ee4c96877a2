#include "OverlayMerge.h"

#include <exception>

#include "MergeLock.h"
#include "Plan.h"
#include "SettingsMerge.h"
#include "StartSteps.h"

namespace {

void ApplyList(const OverlayFiles& files, const std::string& writeTo) {
  SettingsMerge merge(files, writeTo);
  SettingsEntry entry;
  while (merge.Next(entry))
    if (merge.GameHasKey(entry))
      merge.Apply(entry);
  merge.Finish();
} // the profiles are released and flushed here, on every path

} // namespace

void RunOverlayMerge(const OverlayFiles& files) {
  MergeLock lock(files.Folder);
  Plan plan = PlanStart(ReadFolder(files), files);
  StartSteps steps(plan, files);
  steps.BeforeList();
  std::exception_ptr stopped;
  try {
    ApplyList(files, steps.ListTarget());
  } catch (...) {
    stopped = std::current_exception();
  }
  steps.AfterList(); // on every path; its error outranks the list's
  if (stopped)
    std::rethrow_exception(stopped);
}
