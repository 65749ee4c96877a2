// The one executor of the plans (Plan.h): each step mapped to its file operation once, for a
// start, the game's end and a restore alike. Windows only.
#pragma once

#include <optional>
#include <string>

#include "Plan.h"

// What a failed step was doing to which file.
enum class FileOperation { Read, Create, Replace, Flush };
struct StepFailure {
  FileOperation Operation;
  std::string File; // as the player knows it: a temporary is named by the file it stands for
  unsigned long Error;
};

// Carries out one file step; nothing when it is done, else what failed. A step that is no file
// operation (ApplyList, Refuse, StopMerge) is its caller's, and done here. A leftover that cannot
// be removed is no failure: the copy that needs its name replaces it, or fails.
std::optional<StepFailure> CarryOut(const PlanStep& step);

// The failure in the German texts' form: "<file> kann nicht ersetzt werden: <reason>".
std::string FailureText(const StepFailure& failure);
