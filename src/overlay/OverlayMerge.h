// Building the launch profile: a copy of the game profile, made once, overlaid with the values
// of the settings list whose section and key the game profile has.
#pragma once

#include "OverlayFiles.h"

// Under the folder's merge lock: reads the folder once and carries out the start's plan (Plan.h,
// StartSteps.h): makes the launch profile whole, makes sure the game profile can be read, keeps a
// rollback copy, applies the settings list in file order, then retires the copy as the last good
// copy. Stops at the first error and raises it (EFCreateError
// when the launch profile cannot be made or kept safe: the game must not be started then;
// EFOpenError, EInOutError, EStringListError, EIniFileException); values written before it stay
// written, the list is closed, the profiles are flushed and the lock is released on every path,
// before the error reaches anyone.
void RunOverlayMerge(const OverlayFiles& files);
