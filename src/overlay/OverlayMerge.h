// Building the launch profile: a copy of the game profile, made once, overlaid with the values
// of the settings list whose section and key the game profile has. Each start builds it aside
// and puts it in place whole.
#pragma once

#include "OverlayFiles.h"

// Under the folder's merge lock: reads the folder once and carries out the start's plan (Plan.h,
// StartSteps.h): chooses a whole base, makes sure the game profile can be read, copies the base
// aside, applies the settings list to that copy in file order, then puts it in the launch
// profile's place. Stops at the first error and raises it (EFCreateError when the launch profile
// cannot be made: the game must not be started then; EListNotApplied, EFOpenError, EInOutError,
// EStringListError, EIniFileException); values written before it are put in place, the list is
// closed, the profiles are flushed and the lock is released on every path, before the error
// reaches anyone.
// Returns what the player is to be told once it is done (Plan::Notice), empty when nothing.
std::string RunOverlayMerge(const OverlayFiles& files);

// The list applied to the profile at writeTo by the profile service, in file order: each line
// whose section and key the game profile has. writes: how many values it went to write, failed
// ones included. Raises as the merge does; the list and the profiles are released on every path.
void ApplySettingsList(const OverlayFiles& files, const std::string& writeTo, int& writes);
