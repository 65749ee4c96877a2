// The one executor of the plans (Plan.h): each step mapped to its file operation once, for a
// start, the game's end and a restore alike. Windows only.
#pragma once

#include <optional>
#include <string>

#include "Plan.h"

// What a failed step was doing to which file.
// CreateIn: a new file in the folder File (the copy beside a file that exists) could not be made.
enum class FileOperation { Read, Create, CreateIn, Replace, Flush, Write, Remove };
struct StepFailure {
  FileOperation Operation;
  std::string File; // as the player knows it: a temporary is named by the file it stands for,
                    // a leftover that cannot be removed by its own name
  unsigned long Error;
  bool Torn = false; // the launch profile, rewritten in place, holds neither its bytes nor the
                     // new ones (its bytes stand whole in another file: the next start repairs it)
  // A profile built whole by its bytes that lacks an entry of its base (the profile service drops
  // some lines when it rewrites a file): that entry's line, and the base's file, where the player
  // can change it. Every start of this folder would fail alike.
  std::string LostEntry, LostFrom;
};

// What the steps of one plan carried out so far have established, for the steps after them.
struct PlanProgress {
  // The fingerprint of the profile built aside as JudgeBuilt judged it whole: PutInPlace puts
  // those bytes in place and no others.
  std::optional<uint64_t> JudgedBuilt;
};

// Carries out one file step of a plan, in the plan's order; nothing when it is done, else what
// failed. A step that is no file operation (ApplyList, Refuse, StopMerge) is its caller's, and
// done here. A profile built aside that came out damaged fails its judgement as a write
// (ErrorBuiltDamaged), and so does one that another program changed after its judgement.
std::optional<StepFailure> CarryOut(const PlanStep& step, PlanProgress& progress);

// What a profile built aside that is not put in place failed to do to the file it stands for:
// write it, or, where there is none yet, create it.
FileOperation WriteOrCreate(const std::string& built);

// The failure in the German texts' form: "<file> kann nicht ersetzt werden: <reason>"; a lost
// entry is named after the reason.
// writeError, when not 0: the reason a profile write gave, which says why a profile built aside
// came out damaged better than the judgement can.
std::string FailureText(const StepFailure& failure, unsigned long writeError = 0);
