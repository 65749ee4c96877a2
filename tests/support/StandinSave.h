// How the stand-in game saves its profile on exit, as the engine does: it rewrites the whole file
// in place (create-always, one write, no temporary file, no flush), in ANSI while every character
// fits in one byte and as UTF-16 LE with a byte order mark once one does not, and makes a missing
// profile from its own small defaults. It saves only when "standin-save.txt" lies beside it, which
// says what to do, a line each (an empty file: it saves the profile as it read it):
//   entry=Section|Key|Value   an entry the player changed in the game (UTF-8)
//   encoding=utf16            save as UTF-16 whatever the characters
//   from=start                save the profile as the game read it at its start (kept in memory,
//                             as the engine keeps it), not as the file holds it at its end
//   cut=HOW                   the save is cut short by a power cut, as PowerCut.h names it:
//                             empty, zeros, zerotail@N, zeropage@N, block@N (the length
//                             cut at a 4 KB block), lineend@N, midline@N
#pragma once

#include <string>

// The defaults a missing profile is made from.
extern const char* const StandinDefaultProfile;

// Saves the profile at that path as the control file in folder says; nothing without one.
void SaveLikeTheEngine(const std::string& folder, const std::string& profile);
