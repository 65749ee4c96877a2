// The next start's plan (Plan.h) and the launch profile's files, in the player's words: what the
// checker says of them is worded here once, from the same reading and plan the launcher acts on.
// Files of the game folder are named by their names (the report names the folder once, at its
// top). None of these creates or writes a file.
#pragma once

#include <string>
#include <vector>

#include "Plan.h"

// What the next start will do to the launch profile's files, the report's opening lines: each
// finding (a refusal, the game profile missing or damaged, a damaged launch profile, a copy a
// start left, a seed, a read-only launch profile) with what the next start does about it and
// what the player may do; where there is none, one line that the launch profile is whole and how
// old the last good copy is. mayCreate: whether files may be created in the folder (a seed is
// told only then).
std::vector<std::string> StartNotes(const FolderReading& folder, const Plan& start,
                                    const OverlayFiles& files, bool mayCreate);

// The notes that need no action: how the profiles are stored, a damaged profile an earlier start
// set aside.
std::vector<std::string> LaunchProfileNotes(const FolderReading& folder, const OverlayFiles& files);
