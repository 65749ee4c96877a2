#include "OverlayMerge.h"

#include "MergeLock.h"
#include "RollbackCopy.h"
#include "SettingsMerge.h"

void RunOverlayMerge(const OverlayFiles& files) {
  // Destroyed in reverse: the profiles are flushed, then the rollback copy goes, then the lock.
  MergeLock lock(files.Folder);
  RollbackCopy rollback(files);
  rollback.RecoverInterrupted();
  SetAsideDamagedLaunchProfile(files);
  SeedLaunchProfile(files);
  SettingsMerge merge(files);
  SettingsEntry entry;
  while (merge.Next(entry))
    if (merge.GameHasKey(entry)) {
      rollback.KeepBeforeWriting();
      merge.Apply(entry);
    }
  merge.Finish();
}
