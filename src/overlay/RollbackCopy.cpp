#include "RollbackCopy.h"

#include <utility>

#include "WholeFileCopy.h"

RollbackCopy::~RollbackCopy() {
  if (Kept)
    RemoveFile(Files.RollbackCopy);
}

void RollbackCopy::RecoverInterrupted() {
  RemoveFile(Files.LaunchProfile + ".tmp"); // a seed cut short
  RemoveFile(Files.RollbackCopy + ".tmp");  // a copy cut short while being made
  if (FileExists(Files.RollbackCopy) && !MoveOver(Files.RollbackCopy, Files.LaunchProfile))
    LeftInPlace = true;
}

void RollbackCopy::KeepBeforeWriting() {
  if (std::exchange(Tried, true) || LeftInPlace || IsReadOnlyFile(Files.LaunchProfile) ||
      !FileExists(Files.LaunchProfile))
    return;
  Kept = CopyWhole(Files.LaunchProfile, Files.RollbackCopy, true);
}

void SeedLaunchProfile(const OverlayFiles& files) {
  if (!FileExists(files.LaunchProfile))
    CopyWhole(files.GameProfile, files.LaunchProfile, false);
}
