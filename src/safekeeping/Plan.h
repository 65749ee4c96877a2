// The plans of the launch profile's safekeeping: from one reading of the folder, the steps of a
// start, of the game's end and of a restore, as data. The launcher carries a plan out
// (StartSteps.h, GameSave.h, RestoreLastGood.h); the checker prints the same plan as what the next
// start will do. Each step names what it does, from which file to which, and why; a failure of a
// step is handled where it is carried out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FolderReading.h"
#include "ProfileRules.h"

enum class Step {
  // Before the list, at a start:
  RemoveLeftover,     // To: a temporary file that a copy cut short left
  PutBack,            // From: the copy of a start that was cut short, moved over To
  DropLeftCopy,       // To: the copy of a start that was cut short, removed: a newer whole save
                      // supersedes it (Plan::LeftCopy says which)
  KeepFinishedCopy,   // From: the copy of a finished start, moved over the last good copy To
  DropFinishedCopy,   // To: the copy of a finished start, removed: the last good copy is better
  RemoveFinishedNote, // To: the note that the copy's start finished
  SetDamagedAside,    // From: the damaged launch profile, copied to the damaged copy To
  MoveDamagedAside,   // From: the damaged launch profile, moved to To: nothing to restore it from
  Repair,             // From: the last good copy, copied whole over To
  RepairFromGame,     // From: the game profile, copied whole over To: no whole last good copy
  Seed,               // From: the game profile, copied whole to the missing launch profile To
  Refuse,             // the launch profile cannot be made: nothing is written, no game started
  StopMerge,          // the game profile cannot be read: no line is applied, the game starts
  SkipList, // a finished start's copy cannot be read: no line is applied, the game starts on the
            // launch profile as it is
  KeepCopy, // From: the launch profile, copied whole to the start's copy To
  // The list, and after it:
  ApplyList,  // To: the launch profile, the settings list applied to it; Message: the error its
              // first written line meets, when the plan knows it (a read-only launch profile)
  Flush,      // To: the launch profile, flushed to the disk
  RetireCopy, // From: the start's copy, moved over the last good copy To
  DropCopy,   // To: the start's copy, removed: the older last good copy is the better one
  // At the game's end:
  SaveAsLastGood, // From: the launch profile the game saved, copied whole over To
  // A restore by hand:
  SetAsideBeforeRestore, // From: the launch profile, copied whole to To, a name not yet taken
  RestoreLastGood,       // From: the last good copy, copied whole over To
};

struct PlanStep {
  Step What;
  std::string From, To;
  ProfileReading About; // the file the step judged: damaged, refused, worse, ...
  LastGoodVerdict Verdict = LastGoodVerdict::Replaces; // DropFinishedCopy, DropCopy
  std::string Message; // Refuse, StopMerge, SkipList, ApplyList: the player's box; a refused
                       // restore: why

  // The fingerprint of the bytes the step's file was judged by, when they were read: a copy the
  // step makes of it must hold those bytes.
  std::optional<uint64_t> JudgedBytes() const {
    if (!About.Readable())
      return std::nullopt;
    return About.Facts.Fingerprint;
  }
};

// Whether the step is one that makes the launch profile whole (a copy put back, a damaged profile
// set aside and repaired, a seed): until it is done, the game must not be started on it.
bool MakesLaunchProfileWhole(Step what);

// A step of these files, judged by this reading.
PlanStep NewStep(Step what, std::string from, std::string to, ProfileReading about = {});

struct Plan {
  std::vector<PlanStep> Steps;
  // The launch profile once the steps before the list are done: what the list is applied to.
  ProfileReading Base;
  // A damaged launch profile the start found (Present when it found one), and its damage as
  // judged against the folder (a cut is told only against the last good copy).
  ProfileReading Damaged;
  ProfileDamage Damage = ProfileDamage::None;
  // A cut-short start's copy, as judged (PutBack when there is none).
  LeftCopyVerdict LeftCopy = LeftCopyVerdict::PutBack;

  const PlanStep* Find(Step what) const;
  bool Has(Step what) const { return Find(what) != nullptr; }
};

// A start: what the last start left is put right, damage is set aside and repaired from the last
// good copy (or, without a whole one, from the game profile), a missing launch profile is seeded
// from the game profile, a damaged game profile is never copied; then a copy is kept, the list
// applied, and the copy retired as the last good copy when it may take that place.
Plan PlanStart(const FolderReading& folder, const OverlayFiles& files);

// The game's end: the launch profile the game saved is flushed, and becomes the last good copy
// when it may take that place; a finished start's copy, older than that save, then goes with its
// note. A read-only launch profile, which the game cannot have saved into, is left alone.
Plan PlanGameEnd(const FolderReading& folder, const OverlayFiles& files);

// A restore by hand: the launch profile set aside under a name no earlier restore took, the whole
// last good copy put in its place. Refused (a Refuse step and its reason) when there is no whole
// last good copy, and when a cut-short start left a copy: that copy is newer than the last good
// copy, and the next start puts it back.
Plan PlanRestore(const FolderReading& folder, const OverlayFiles& files);
