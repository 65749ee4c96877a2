// The plans of the launch profile's safekeeping: from one reading of the folder, the steps of a
// start, of the game's end and of a restore, as data. One executor carries every plan out
// (PlanSteps.h); the checker prints the same plan as what the next start will do. Each step
// names what it does, from which file to which, and why.
//
// The launch profile is only ever replaced whole, by a profile this start built aside from a
// base it judged whole, and only while it still holds the bytes that were judged: no copy is
// ever put back. The only copies in the folder are the last good copy and set-aside files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FolderReading.h"
#include "ProfileRules.h"

enum class Step {
  RemoveLeftover,   // To: a temporary of the launcher's own that a step cut short left
  SetDamagedAside,  // From: the damaged launch profile, copied whole to To, a name not yet taken
  MoveDamagedAside, // From: the damaged launch profile, moved to To: nothing to make it anew from
  SetAsideBeforeRestore, // From: the launch profile, copied whole to To, a name not yet taken
  KeepLastGood,          // From: a whole save, copied whole over the last good copy To
  KeepBeforeReset,       // From: the last good copy of a launch profile found deleted, moved to
                         // To, a name not yet taken, where no later save replaces it
  BuildAside,            // From: the base, copied to the temporary To, read-only when ReadOnly
  ApplyList,             // To: the temporary, the settings list applied to it; Message: the error
                         // its first written line meets, when the plan knows it (read-only)
  FlushAside,            // To: the temporary, flushed to the disk
  JudgeBuilt,            // To: the temporary, read back and judged: whole, and holding every
                         // entry of the base From it was built from (About)
  PutInPlace,            // From: the temporary, its bytes as judged put in the launch profile To
                         // (the file a link standing for it points to) while To holds the bytes
                         // judged (About): To rewritten in place when InPlace, else the temporary
                         // moved over it in one step; when both hold the same, nothing is written
  FlushSave,             // To: the launch profile the game saved, flushed to the disk
  Refuse,                // the launch profile cannot be made: nothing is written, no game started
  StopMerge,             // the game profile cannot be read: no line is applied, the game starts
};

struct PlanStep {
  Step What;
  std::string From, To;
  ProfileReading About;  // the file the step judged: its source, or the file it replaces
  bool ReadOnly = false; // BuildAside: the profile built carries a read-only mark
  std::string Message;   // Refuse, StopMerge, ApplyList: the player's box; a refused restore: why
  std::string Change;    // Refuse: what the player changes where the folder's own contents refuse
                         // every start (the box then promises no retry); empty otherwise
  // PutInPlace: the launch profile's file keeps being the player's (its other names, the link to
  // it, its permissions): its contents are rewritten in place, as another file holds its bytes
  // whole meanwhile (the last good copy, or the copy set aside). Where none does, or there is no
  // file yet, the temporary is renamed over it.
  bool InPlace = false;

  // The fingerprint of the bytes the step's file was judged by, when they were read: a copy the
  // step makes of it must hold those bytes, and a file it replaces must still hold them.
  std::optional<uint64_t> JudgedBytes() const {
    if (!About.Readable())
      return std::nullopt;
    return About.Facts.Fingerprint;
  }
};

// A step of these files, judged by this reading.
PlanStep NewStep(Step what, std::string from, std::string to, ProfileReading about = {});

struct Plan {
  std::vector<PlanStep> Steps;
  // What the list is applied to: the launch profile, the last good copy or the game profile.
  ProfileReading Base;
  // A damaged launch profile the start found (Present when it found one), and its damage as
  // judged against the folder (a cut is told only against the last good copy).
  ProfileReading Damaged;
  ProfileDamage Damage = ProfileDamage::None;
  // The launch profile is whole as the start found it: should a step fail, the game may start
  // on it as it is.
  bool LaunchWhole = false;
  // The copy aside holds the launch profile's own bytes until the list writes a value: a start
  // whose list goes to write none drops it, with no flush, judgement or rename (a seed or a
  // repair, whose copy is no copy of the launch profile, puts it in place all the same).
  bool DropsUnwrittenCopy = false;
  // What the player is told once the start is done: a launch profile set aside as cut short that
  // may be an edit of the player's, and where it went; empty when there is nothing to tell.
  std::string Notice;

  const PlanStep* Find(Step what) const;
  // The copy the plan builds aside (BuildAside's To); empty when it builds none.
  std::string Aside() const;
  bool Has(Step what) const { return Find(what) != nullptr; }
};

// A start: the launcher's leftovers removed; a damaged launch profile set aside; the base chosen
// (the launch profile when whole; else the whole last good copy, else the whole game profile; for
// a missing launch profile, a first start, the game profile as its seed, a last good copy moved
// to a name of its own first) and kept as the last good copy when it is a save that may take that
// place (a seed never is); the base copied to a temporary, the list applied to it, the temporary
// flushed, read back and judged, and put in the launch profile's place. A damaged game profile
// is never copied. The profile built carries a read-only mark only when the launch profile it
// replaces has one (or, for a seed, the game profile).
Plan PlanStart(const FolderReading& folder, const OverlayFiles& files);

// The game's end: the launch profile the game saved is flushed, and becomes the last good copy
// when it may take that place. A read-only launch profile, which the game cannot have saved
// into, is left alone.
Plan PlanGameEnd(const FolderReading& folder, const OverlayFiles& files);

// A restore by hand: the launcher's leftovers removed, the launch profile set aside under a name no
// earlier restore took, and the whole last good copy built aside and put in its place. Refused (a
// Refuse step and its reason) when there is no whole last good copy.
Plan PlanRestore(const FolderReading& folder, const OverlayFiles& files);
