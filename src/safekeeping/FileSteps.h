// The file steps of the launch profile's life (copies, moves, removals, flushes and reads), each
// tried again for a moment when another program
// holds the file, and none leaving a half-written file under the name it targets. Paths are
// UTF-8; every step goes through the file system seam (FileSystem.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Copies from to to through a temporary file (to + ".tmp"): copied, flushed to disk, then
// renamed into place in one step, so that to is either absent (or as it was) or whole. The copy
// takes over the source's attributes, read-only included (it is flushed before the mark goes
// back on). replace: whether an existing to is replaced. A temporary file left by an earlier,
// interrupted copy is replaced. False when the copy was not made, with the system's reason as
// the thread's last error; no temporary file is left behind.
//
// Every step of these functions that fails with an error that passes by itself (another program,
// a virus scanner or a sync tool, holding the file for a moment) is tried again for about a
// second before it counts as failed.
//
// judged, when given, is the fingerprint of the bytes the copy was judged by (ProfileFacts): a
// copy whose bytes differ (the source changed since it was read) is not renamed into place, and
// the last error is ErrorChangedSinceRead.
bool CopyWhole(const std::string& from, const std::string& to, bool replace,
               std::optional<uint64_t> judged = {});

// CopyWhole over an existing to, which is replaced even when it is read-only; a read-only mark
// to had goes back on, whether the copy was made or not.
bool CopyWholeOver(const std::string& from, const std::string& to,
                   std::optional<uint64_t> judged = {});

// Moves from over to in one step, replacing to; false when the system refuses (a read-only to
// is not replaced), with its reason as the thread's last error.
bool MoveOver(const std::string& from, const std::string& to);

// Deletes the file, read-only or not; true when it is gone (or was never there).
bool RemoveFile(const std::string& path);

// Asks the system to write the file's cached content to the disk; false, with the system's
// reason as the thread's last error, when it cannot (a read-only file cannot be opened for it).
bool FlushToDisk(const std::string& path);

// Creates or replaces the file with these bytes and flushes it; false with the system's reason.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// The file's bytes, read while others may read and write it; nothing when it cannot be opened
// or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// 0 when the file can be opened for reading (as the profile service opens it), else the
// system's reason.
unsigned long WhyUnreadable(const std::string& path);

bool FileExists(const std::string& path);
bool IsReadOnlyFile(const std::string& path);
