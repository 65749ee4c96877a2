// The file steps of the launch profile's life (copies, moves, removals, flushes and reads), each
// tried again for a moment when another program
// holds the file, and none leaving a half-written file under the name it targets. Paths are
// UTF-8; every step goes through the file system seam (FileSystem.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Handles.h"

// How a copy came out: made; not made; or made, but its bytes could not be read back to be checked
// against their judgement (another program holds the new file). Either failure leaves the
// system's reason as the thread's last error.
enum class Copy { Made, NotMade, NotReadBack };

// Copies from to to through a temporary file (OverlayFiles::TemporaryOf(to)): copied, flushed
// to disk, then renamed into place in one step, so that to is either absent (or as it was) or
// whole. The copy takes over the source's attributes, read-only included (it is flushed before
// the mark goes back on). replace: whether an existing to is replaced. A temporary file left by
// an earlier, interrupted copy is replaced. False when the copy was not made, with the system's
// reason as the thread's last error; no temporary file is left behind.
//
// Every step of these functions that fails with an error that passes by itself (another program,
// a virus scanner or a sync tool, holding the file for a moment) is tried again for about a
// second before it counts as failed.
//
// judged, when given, is the fingerprint of the bytes the copy was judged by (ProfileFacts): a
// copy whose bytes differ (the source changed since it was read) is not renamed into place, and
// the last error is ErrorChangedSinceRead.
Copy CopyWhole(const std::string& from, const std::string& to, bool replace,
               std::optional<uint64_t> judged = {});

// Copies from to the temporary to (replacing a leftover there), checked against judged as
// CopyWhole does, and gives it a read-only mark exactly when asked (never the source's). Nothing is
// flushed or renamed. No copy is left behind when it fails.
Copy CopyAside(const std::string& from, const std::string& to, std::optional<uint64_t> judged,
               bool readOnly);

// Whether the file holds the bytes of this fingerprint (true when none is given); false with
// ErrorChangedSinceRead as the last error when it holds others, or the system's reason when it
// cannot be read.
bool HoldsJudgedBytes(const std::string& path, std::optional<uint64_t> judged);

// What a rewrite in place left of the file.
enum class Rewritten {
  Whole,      // it holds the new bytes, flushed to the disk
  NotWritten, // it is as it was: it could not be opened or read, held other bytes than judged
              // (ErrorChangedSinceRead), or a write that failed part-way was undone
  Torn,       // a write failed part-way, and so did its undo: it holds neither
};

// Replaces the contents of the file at path with bytes and keeps the file itself: its other names
// (hard links), a symbolic link that points to it, its permissions and every other property that
// is the file's. The file is opened for writing by this step alone (others may read it; a
// read-only file cannot be opened), checked to hold the bytes of judged when given, cut to
// nothing, written and flushed; a write that fails part-way is undone with the bytes it held.
// Anything but Whole comes with the system's reason as the thread's last error.
Rewritten RewriteInPlace(const std::string& path, const std::string& bytes,
                         std::optional<uint64_t> judged);

// Moves from over to in one step (as MoveOver), a read-only mark that to had kept on what takes
// its place.
bool MoveOverKeepingMark(const std::string& from, const std::string& to);

// Sets or clears the file's read-only mark; false with the system's reason.
bool MarkReadOnly(const std::string& path, bool readOnly);

// Moves from over to in one step, replacing to; false when the system refuses (a read-only to
// is not replaced), with its reason as the thread's last error.
bool MoveOver(const std::string& from, const std::string& to);

// Moves from to to, a name not taken, in one step; false when the system refuses (to is there).
bool MoveAside(const std::string& from, const std::string& to);

// Deletes the file, read-only or not; true when it is gone (or was never there).
bool RemoveFile(const std::string& path);

// Asks the system to write the file's cached content to the disk; false, with the system's
// reason as the thread's last error, when it cannot (a read-only file cannot be opened for it).
bool FlushToDisk(const std::string& path);

// The same for a file that may be read-only: the mark comes off for the flush and goes back on.
bool FlushFile(const std::string& path);

// A file's bytes, read through a hold that lets others read, rename or remove the file but not
// write it, for as long as hold lives: what is done with the file meanwhile is done with those
// bytes. Nothing when it cannot be opened or read.
std::optional<std::string> ReadHeld(const std::string& path, KernelHandle& hold);

// The file's bytes, read while others may read and write it; nothing when it cannot be opened
// or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// 0 when the file can be opened for reading (as the profile service opens it), else the
// system's reason.
unsigned long WhyUnreadable(const std::string& path);
// The same, tried once: why a step that failed just now could not read the file.
unsigned long WhyUnreadableNow(const std::string& path);

bool FileExists(const std::string& path);

// A file or folder opened only to ask the system about it (no access, every sharing allowed, a
// folder too); an invalid handle when it cannot be opened.
KernelHandle OpenToAsk(const std::string& path);
bool IsReadOnlyFile(const std::string& path);
