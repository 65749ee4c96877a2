#include "OverlayMerge.h"

#include <exception>

#include "MergeLock.h"
#include "Plan.h"
#include "SettingsMerge.h"
#include "StartSteps.h"

namespace {

void ApplyList(const OverlayFiles& files) {
  SettingsMerge merge(files);
  SettingsEntry entry;
  while (merge.Next(entry))
    if (merge.GameHasKey(entry))
      merge.Apply(entry);
  merge.Finish();
} // the profiles are released and flushed here, on every path

} // namespace

void RunOverlayMerge(const OverlayFiles& files) {
  MergeLock lock(files.Folder);
  StartSteps steps(PlanStart(ReadFolder(files), files), files);
  steps.BeforeList();
  std::exception_ptr stopped;
  try {
    ApplyList(files);
  } catch (...) {
    stopped = std::current_exception();
  }
  steps.AfterList(); // on every path; its EFCreateError outranks the list's error
  if (stopped)
    std::rethrow_exception(stopped);
}
