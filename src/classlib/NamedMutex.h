// A system-wide named mutex, held for as long as the lock object lives. A mutex whose owner
// ended without releasing it (killed, crashed) is handed to the next waiter, so a dead process
// never blocks the others.
#pragma once

#include <windows.h>

#include <string>

#include "Handles.h"

class TNamedMutexLock {
public:
  // Waits up to timeoutMs for the mutex of that name, creating it when no process has it open.
  // When the mutex cannot be created or opened at all, nothing is held and nothing waited for.
  explicit TNamedMutexLock(const std::string& name, DWORD timeoutMs = INFINITE);
  ~TNamedMutexLock();
  TNamedMutexLock(const TNamedMutexLock&) = delete;
  TNamedMutexLock& operator=(const TNamedMutexLock&) = delete;

  bool Held() const { return Owned; }
  // True when the mutex was taken over from a process that ended while holding it.
  bool Abandoned() const { return TakenOver; }
  // Why the mutex is not held although it was waited for: 0 when it was held, or when another
  // owner kept it past the time-out; otherwise the system's error code for why it could not be
  // created or opened (another account's mutex, an object of another kind by that name, ...).
  unsigned long OpenError() const { return Error; }

private:
  KernelHandle Mutex;
  bool Owned = false;
  bool TakenOver = false;
  unsigned long Error = 0;
};
