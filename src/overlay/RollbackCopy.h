// Keeps the launch profile whole across a start that is cut short (killed, crashed, a power
// cut). The profile service rewrites the whole file for every value, so a start ended between
// two of its steps can leave the file empty or cut off. Before the merge writes, a whole copy of
// the launch profile is kept beside it; once the merge's writes are flushed, the copy is retired
// as the last good copy: the launch profile as the game last saved it. A copy found at the next
// start without that retirement belongs to a start that was cut short, and only then is it put
// back. Used only while the folder's merge lock is held.
#pragma once

#include "OverlayFiles.h"

class RollbackCopy {
public:
  explicit RollbackCopy(const OverlayFiles& files) : Files(files) {}
  // Retires a copy not retired yet (an error ended the merge; the values written before it stay
  // written, so that start finished too). Raises nothing: the error on its way is the report.
  ~RollbackCopy();
  RollbackCopy(const RollbackCopy&) = delete;
  RollbackCopy& operator=(const RollbackCopy&) = delete;

  // Before the merge writes: keeps a whole copy of the launch profile as it is. A read-only
  // launch profile cannot be written, so it gets no copy; nor does a start that finds the copy
  // of a finished start still waiting to be retired.
  void Keep();

  // After the merge's profiles are released: flushes the launch profile, then renames the copy
  // to the last good copy. When the copy cannot be renamed, a note beside it says that its start
  // finished, so that no later start takes it for a cut-short one; when that cannot be written
  // either, raises EFCreateError naming the note, before the game is started.
  void Retire();

private:
  bool TryRetire();

  OverlayFiles Files;
  bool Kept = false; // this start made the copy and has not retired it
};

// What a start finds left by the start before it. A copy without a note was left by a start that
// was cut short before it could retire it: it is put back over the launch profile, in one
// replace; when it cannot be, it stays for a later start and this raises EFCreateError naming
// the launch profile (nothing may be written into the cut-short profile). A copy with a note was
// left by a finished start: it is never put back, and becomes the last good copy.
void RecoverLeftRollbackCopy(const OverlayFiles& files);
