// One merge per game folder at a time, across every process on the machine. Two launchers
// started together in one folder would otherwise both rewrite the launch profile through the
// profile service, each taking the other's half-written file for the truth. Launchers of
// different folders never wait for each other.
#pragma once

#include <windows.h>

#include <string>

#include "NamedMutex.h"

class MergeLock {
public:
  // Waits up to timeoutMs for the folder's lock (the launcher waits for as long as another
  // launcher's merge takes). A lock left by a process that died holding it counts as free.
  explicit MergeLock(const std::string& folder, DWORD timeoutMs = INFINITE)
      : Lock(NameFor(folder), timeoutMs) {}

  bool Held() const { return Lock.Held(); }
  // The system's error code when the lock could not be had at all (see TNamedMutexLock); 0 when
  // it is held or another launcher kept it past the time-out.
  unsigned long OpenError() const { return Lock.OpenError(); }

  // The lock's system-wide name: the folder's identity (its volume's serial number and its file
  // index), the same for every way of reaching it (letter case, a short 8.3 name, a subst drive,
  // a junction); when the folder cannot be opened, its full path, the same for every spelling
  // of it (letter case, forward slashes, "." and "..", a trailing separator or none).
  static std::string NameFor(const std::string& folder);

private:
  TNamedMutexLock Lock;
};
