// The next start's plan (Plan.h) and the launch profile's files, in the player's words: what the
// checker says of them is worded here once, from the same reading and plan the launcher acts on.
// None of these creates or writes a file.
#pragma once

#include <string>
#include <vector>

#include "Plan.h"

// The notes on the launch profile's files: how the profiles are stored, the last good copy and
// what it serves for, a copy the next start would not take as the last good copy, a copy a
// finished start left, a damaged profile set aside. One report line each.
std::vector<std::string> LaunchProfileNotes(const FolderReading& folder, const Plan& start,
                                            const OverlayFiles& files);

// A cut-short start's copy that the next start puts back; empty when there is none.
std::string PutBackNote(const Plan& start, const OverlayFiles& files);

// A damaged launch profile, and how the next start makes it whole (or why it cannot); empty when
// the next start finds none.
std::string DamageNote(const Plan& start);

// A launch profile that the next start seeds from the game profile; empty when it does not.
std::string SeedNote(const Plan& start, const OverlayFiles& files);
