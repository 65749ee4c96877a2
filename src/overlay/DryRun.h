// The start's build tried without touching the game folder, so that the checker can tell what a
// start will refuse before it does.
#pragma once

#include "OverlayFiles.h"
#include "Plan.h"

// Carries out the build of a start's plan on a copy in a folder of its own outside the game
// folder (in the system's folder for temporary files): the plan's base copied there as the start
// copies it, the list applied to the copy by the profile service, the copy read back and judged
// as the start judges it; then that folder is removed. Nothing in the game folder is written.
// Raises what the start would raise after its list (EListNotApplied, or EFCreateError with what
// to change); nothing when the start would put its build in place, when the plan applies no list
// to a build, or when the trial itself could not be made (a copy, a write or a read failing in the
// folder for temporary files).
void DryRunBuild(const Plan& start, const OverlayFiles& files);
