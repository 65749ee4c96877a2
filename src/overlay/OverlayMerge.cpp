#include "OverlayMerge.h"

#include "Exceptions.h"
#include "MergeLock.h"
#include "Plan.h"
#include "SettingsMerge.h"
#include "StartSteps.h"

namespace {

// writes: how many values the list went to write, failed ones included.
void ApplyList(const OverlayFiles& files, const std::string& writeTo, int& writes) {
  SettingsMerge merge(files, writeTo);
  SettingsEntry entry;
  while (merge.Next(entry))
    if (merge.GameHasKey(entry)) {
      ++writes;
      merge.Apply(entry);
    }
  merge.Finish();
} // the profiles are released and flushed here, on every path

} // namespace

void RunOverlayMerge(const OverlayFiles& files) {
  MergeLock lock(files.Folder), written(WrittenFolderOf(files)); // in this order
  Plan plan = PlanStart(ReadFolder(files), files);
  StartSteps steps(plan, files);
  steps.BeforeList();
  // After the list, on every path; an error of the steps after it outranks the list's own.
  int writes = 0;
  try {
    ApplyList(files, steps.ListTarget(), writes);
  } catch (const EIniFileException& error) {
    steps.AfterList(writes, error.ErrorCode);
    throw;
  } catch (...) {
    steps.AfterList(writes);
    throw;
  }
  steps.AfterList(writes);
}
