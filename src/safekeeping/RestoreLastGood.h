// Putting the last good copy back by hand, for a player whose launch profile holds far less than
// it did (a save of the game cut short at a line end looks whole). One step, taken as the
// launcher takes its own: there is no moment at which a start could find no launch profile and
// copy the game profile anew.
#pragma once

#include <string>

#include "OverlayFiles.h"

// Under the folder's merge lock, carries out the restore's plan (Plan.h): sets a copy of the
// launch profile aside (as RestoredOver), then puts a whole last good copy in its place through a
// flushed temporary copy and one rename, and clears a rollback copy that would otherwise be put
// back over it. Returns an empty text when it
// is done, else why not (in English, for the checker's report); nothing is changed then but,
// at most, the set-aside copy.
std::string RestoreLastGoodCopy(const OverlayFiles& files, unsigned long lockWaitMs);
