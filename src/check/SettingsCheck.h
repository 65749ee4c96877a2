// What the launcher would do with a game folder's settings list, told line by line without
// writing anything: the settings checker's report.
#pragma once

#include <string>
#include <vector>

#include "OverlayMerge.h"

enum class CheckStatus { AllTakeEffect = 0, SomeSkipped = 1, Stopped = 2 };

struct CheckReport {
  std::vector<std::string> Lines; // the report, one line each, in UTF-8
  CheckStatus Status = CheckStatus::AllTakeEffect;
};

// Checks the files as the merge would use them; touches no file of the game folder (the start's
// build is tried on a copy outside it, DryRun.h).
CheckReport CheckSettings(const OverlayFiles& files);
