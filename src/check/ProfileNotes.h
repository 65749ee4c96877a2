// What the checker tells of the launch profile's own files: how the profiles are stored, the
// last good copy and what it would serve for, a copy a finished start left, a damaged profile
// set aside. Each finding is one report line; none creates or writes a file.
#pragma once

#include <string>
#include <vector>

#include "OverlayFiles.h"

std::vector<std::string> LaunchProfileNotes(const OverlayFiles& files);
