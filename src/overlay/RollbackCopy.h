// Keeps the launch profile whole across a start that is cut short (killed, crashed, a power
// cut). The profile service rewrites the whole file for every value, so a start ended between
// two of its steps can leave the file empty or cut off. Before the first write of a start, a
// whole copy of the launch profile is kept beside it; once the merge's writes are flushed, the
// copy goes. A start that finds a copy knows the one before was cut short, and first puts the
// copy back. Used only while the folder's merge lock is held.
#pragma once

#include <string>

#include "OverlayFiles.h"

class RollbackCopy {
public:
  explicit RollbackCopy(const OverlayFiles& files) : Files(files) {}
  // Removes the copy this start kept: the merge has ended and its writes are flushed (on the
  // error paths too, since the values written before an error stay written).
  ~RollbackCopy();
  RollbackCopy(const RollbackCopy&) = delete;
  RollbackCopy& operator=(const RollbackCopy&) = delete;

  // Cleans up after a cut-short start: removes its temporary files and puts back the copy it
  // left, in one replace. A copy that cannot be put back (after the retries) is left where it is
  // for a later start, and raises EFCreateError naming the launch profile: nothing may be
  // written into the cut-short profile.
  void RecoverInterrupted();

  // Before a write: keeps a whole copy of the launch profile as it is (once per start). A
  // read-only launch profile cannot be written, so it gets no copy.
  void KeepBeforeWriting();

private:
  OverlayFiles Files;
  bool Tried = false; // KeepBeforeWriting has done its work for this start
  bool Kept = false;  // this start made the copy
};

// A launch profile with no profile in it (empty, only zero bytes, or no section while the game
// profile has sections: what a power cut during a rewrite leaves) is set aside as the damaged
// copy, replacing an older one, so that the seed copies the game profile anew. Nothing is lost:
// the player's settings come back from the list.
void SetAsideDamagedLaunchProfile(const OverlayFiles& files);

// Creates the launch profile as a copy of the game profile when it does not exist: whole or not
// at all. Nothing to copy (no game profile) is no error. A copy that cannot be made (after the
// retries for passing errors) raises EFCreateError naming the launch profile and the system's
// reason, so that nothing is ever written into a launch profile that lacks the game's settings.
void SeedLaunchProfile(const OverlayFiles& files);
