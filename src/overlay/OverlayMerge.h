// Building the launch profile: a copy of the game profile, made once, overlaid with the values
// of the settings list whose section and key the game profile has.
#pragma once

#include "OverlayFiles.h"

// Under the folder's merge lock: recovers from a start that was cut short, sets a damaged launch
// profile aside, seeds the launch profile when it is missing, then applies the settings list in
// file order. Stops at the first error and raises it (EFCreateError, EInOutError,
// EStringListError, EIniFileException); values written before it stay written, the list is closed,
// the profiles are flushed and the lock is released on every path, before the error reaches anyone.
void RunOverlayMerge(const OverlayFiles& files);
