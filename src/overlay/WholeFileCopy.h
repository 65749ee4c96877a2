// File steps that never leave a half-written file under the name they target. Paths are UTF-8.
#pragma once

#include <string>

// Copies from to to through a temporary file (to + ".tmp"): copied, flushed to disk, then
// renamed into place in one step, so that to is either absent (or as it was) or whole. The copy
// takes over the source's attributes, read-only included. replace: whether an existing to is
// replaced. A temporary file left by an earlier, interrupted copy is replaced. False when the
// copy was not made; no temporary file is left behind.
bool CopyWhole(const std::string& from, const std::string& to, bool replace);

// Moves from over to in one step, replacing to; false when the system refuses.
bool MoveOver(const std::string& from, const std::string& to);

// Deletes the file, read-only or not; true when it is gone (or was never there).
bool RemoveFile(const std::string& path);

bool FileExists(const std::string& path);
bool IsReadOnlyFile(const std::string& path);
