#include "OverlayMerge.h"

#include "Exceptions.h"
#include "MergeLock.h"
#include "Plan.h"
#include "SettingsMerge.h"
#include "StartSteps.h"

void ApplySettingsList(const OverlayFiles& files, const std::string& writeTo, int& writes) {
  SettingsMerge merge(files, writeTo);
  SettingsEntry entry;
  while (merge.Next(entry))
    if (merge.GameHasKey(entry)) {
      ++writes;
      merge.Apply(entry);
    }
  merge.Finish();
} // the profiles are released and flushed here, on every path

std::string RunOverlayMerge(const OverlayFiles& files) {
  MergeLock lock(files.Folder), written(WrittenFolderOf(files)); // in this order
  Plan plan = PlanStart(ReadFolder(files), files);
  StartSteps steps(plan, files);
  steps.BeforeList();
  // After the list, on every path; an error of the steps after it outranks the list's own.
  int writes = 0;
  try {
    ApplySettingsList(files, steps.ListTarget(), writes);
  } catch (const EIniFileException& error) {
    steps.AfterList(writes, error.ErrorCode);
    throw;
  } catch (...) {
    steps.AfterList(writes);
    throw;
  }
  steps.AfterList(writes);
  return plan.Notice;
}
