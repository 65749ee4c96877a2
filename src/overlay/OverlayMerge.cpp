#include "OverlayMerge.h"

#include <exception>

#include "LaunchProfile.h"
#include "MergeLock.h"
#include "RollbackCopy.h"
#include "SettingsMerge.h"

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
  MakeLaunchProfileWhole(files);
  RequireReadableGameProfile(files);
  RollbackCopy rollback(files);
  rollback.Keep();
  std::exception_ptr stopped;
  try {
    ApplyList(files);
  } catch (...) {
    stopped = std::current_exception();
  }
  rollback.Retire(); // on every path; its EFCreateError outranks the list's error
  if (stopped)
    std::rethrow_exception(stopped);
}
