// The launch profile's life before the list is applied to it: what the last start left is put
// right, damage is set aside, and a missing profile is brought back or made. Between two starts
// the launch profile is the game's: it rewrites it in place when it saves its settings (in UTF-16
// once a value leaves Latin-1), so none of these steps ever costs what the game saved there.
#pragma once

#include "OverlayFiles.h"

// Under the folder's merge lock, in this order:
// 1. removes temporary files a cut-short step left;
// 2. puts back the rollback copy of a start that was cut short (RollbackCopy.h);
// 3. replaces a damaged launch profile by the last good copy, if that is whole, or else by a copy
//    of the game profile, after setting a copy of it aside as the damaged copy (replacing an
//    older one);
// 4. copies the game profile when the launch profile is missing (no game profile is no error:
//    the game makes its own on its first start).
// A damaged game profile is never copied: that raises EFCreateError naming it.
// Raises EFCreateError naming the launch profile and the system's reason when a step cannot be
// done after its retries: nothing may then be written, and the game must not be started on a
// profile it would have to invent.
void MakeLaunchProfileWhole(const OverlayFiles& files);

// Raises EFOpenError naming the game profile when it exists but cannot be opened for reading
// (after the retries), or is damaged: lines would otherwise be skipped without a word.
void RequireReadableGameProfile(const OverlayFiles& files);
