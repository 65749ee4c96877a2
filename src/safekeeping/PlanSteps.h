// The one executor of the plans (Plan.h): each step mapped to its file operation once, for a
// start, the game's end and a restore alike. Windows only.
#pragma once

#include <optional>
#include <string>

#include "Plan.h"

// What a failed step was doing to which file.
enum class FileOperation { Read, Create, Replace, Flush, Write, Remove };
struct StepFailure {
  FileOperation Operation;
  std::string File; // as the player knows it: a temporary is named by the file it stands for,
                    // a leftover that cannot be removed by its own name
  unsigned long Error;
};

// Carries out one file step; nothing when it is done, else what failed. A step that is no file
// operation (ApplyList, Refuse, StopMerge) is its caller's, and done here. A profile built aside
// that came out damaged fails its judgement as a write (ErrorBuiltDamaged).
std::optional<StepFailure> CarryOut(const PlanStep& step);

// The failure in the German texts' form: "<file> kann nicht ersetzt werden: <reason>".
// writeError, when not 0: the reason a profile write gave, which says why a profile built aside
// came out damaged better than the judgement can.
std::string FailureText(const StepFailure& failure, unsigned long writeError = 0);
