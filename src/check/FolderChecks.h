// What the checker can tell of the game folder itself, beyond the list: whether launchers may
// create files there, whether Windows shows the old game copies of its profiles from the
// player's VirtualStore, a launch profile made without the game profile's settings, and a game
// profile the profile service cannot read from its first line. Each finding is one report line;
// none creates or writes a file.
#pragma once

#include <string>
#include <vector>

#include "Plan.h"

// The folder's reading and the next start's plan tell what the launch profile will be.
std::vector<std::string> CheckFolder(const OverlayFiles& files, const FolderReading& folder,
                                     const Plan& start);

// Whether the launch profile the next start takes as it is has far fewer sections than the game
// profile, as one made without a copy of it has.
bool LooksMadeWithoutGameProfile(const FolderReading& folder, const Plan& start);

// Whether the account running the checker (and so a launcher it starts) may create files in the
// folder, asked of the folder's security without creating one: 0 when it may (or nothing tells
// otherwise), else the system's error code.
unsigned long CreateFilesDenied(const std::string& folder);
