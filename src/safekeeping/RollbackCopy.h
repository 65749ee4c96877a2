// Keeps the launch profile whole across a start that is cut short (killed, crashed, a power
// cut). The profile service rewrites the whole file for every value, so a start ended between
// two of its steps can leave the file empty or cut off. Before the merge writes, a whole copy of
// the launch profile is kept beside it; once the merge's writes are flushed, the copy is retired
// as the last good copy: the launch profile as the game last saved it. A copy found at the next
// start without that retirement belongs to a start that was cut short, and only then is it put
// back. Used only while the folder's merge lock is held.
#pragma once

#include "Exceptions.h"
#include "OverlayFiles.h"

// No rollback copy could be kept: nothing is written into the launch profile, and the game starts
// on it as it is.
class ENoRollbackCopy : public Exception {
  using Exception::Exception;
};

class RollbackCopy {
public:
  explicit RollbackCopy(const OverlayFiles& files) : Files(files) {}
  RollbackCopy(const RollbackCopy&) = delete;
  RollbackCopy& operator=(const RollbackCopy&) = delete;

  // Before the merge writes: keeps a whole copy of the launch profile as it is. A read-only
  // launch profile cannot be written, so it gets no copy. Raises ENoRollbackCopy, naming the file
  // and the reason, when a launch profile that can be written gets no copy: the copy cannot be
  // made, or a finished start's copy or note cannot be cleared away.
  void Keep();

  // After the merge, on every path (an error that ended the merge included: the values written
  // before it stay written, so that start finished too): flushes the launch profile, then the
  // copy becomes the last good copy when it may (JudgeForLastGood), or is removed when the older
  // last good copy is the better one. When it can be neither, a note beside it says that its start
  // finished; when that cannot be written either, the copy is removed if the launch profile was
  // flushed. Only when all of that fails does it raise EFCreateError naming the note: the copy
  // would be put back over the game's next save, so the game must not be started.
  void Retire();

private:
  OverlayFiles Files;
  bool Kept = false; // this start made the copy and has not retired it
};

// What a start finds left by the start before it. A copy without a note was left by a start that
// was cut short before it could retire it: it is put back over the launch profile, in one
// replace; when it cannot be, it stays for a later start and this raises EFCreateError naming
// the launch profile (nothing may be written into the cut-short profile). A copy with a note was
// left by a finished start: it is never put back, and becomes the last good copy if it may.
void RecoverLeftRollbackCopy(const OverlayFiles& files);
