// Putting the last good copy back by hand, for a player who wants the launch profile as the game
// last left it whole. One step, taken as the launcher takes its own: there is no moment at which
// a start could find no launch profile and copy the game profile anew; and no save is lost: the
// launch profile is set aside first, flushed, under a name no earlier restore took.
#pragma once

#include <string>

#include "OverlayFiles.h"

struct RestoreOutcome {
  bool Restored = false;
  std::string Message; // what was done, or why nothing was (in English, for the checker's report)
};

// Under the folder's merge lock, carries out the restore's plan (Plan.h): sets a copy of the
// launch profile aside, then puts a whole last good copy in its place through a flushed
// temporary copy and one rename. A read-only launch profile stays read-only, restored or not.
// When it is not restored, nothing is changed but, at most, the set-aside copy is there.
RestoreOutcome RestoreLastGoodCopy(const OverlayFiles& files, unsigned long lockWaitMs);
