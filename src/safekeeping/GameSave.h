// The game's save, made safe once the game has ended. The game rewrites the launch profile in
// place and never flushes it: for some seconds after it quits, its save is only in the cache, and
// a power cut then leaves zeros where the player's settings were.
#pragma once

#include "OverlayFiles.h"

// Flushes the launch profile to the disk at once; then, under the folder's merge lock (given up
// after lockWaitMs: another launcher's merge keeps a last good copy of its own), carries out the
// game's end's plan (Plan.h): the flushed save is copied over the last good copy when it may take
// that place. A read-only launch profile, which the game cannot have saved into, is left alone. A
// step that fails leaves the older copies as they are for the next start, which makes its own;
// nothing is raised, as the game has already ended.
void KeepGameSave(const OverlayFiles& files, unsigned long lockWaitMs = 10000);
