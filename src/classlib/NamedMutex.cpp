/*
 * Takes a named mutex on construction and releases it on destruction only if the wait won it.
 */
#include "NamedMutex.h"

#include "WideText.h"

TNamedMutexLock::TNamedMutexLock(const std::string& name, DWORD timeoutMs)
    : Mutex(CreateMutexW(nullptr, FALSE, Wide(name).c_str())) {
  // Creating asks for full access; an existing mutex may grant only these lesser rights.
  if (!Mutex)
    Mutex.Reset(OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, Wide(name).c_str()));
  if (!Mutex) {
    Error = GetLastError();
    return;
  }
  DWORD result = WaitForSingleObject(Mutex.Get(), timeoutMs);
  Owned = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
  TakenOver = result == WAIT_ABANDONED;
  if (result == WAIT_FAILED)
    Error = GetLastError();
}

TNamedMutexLock::~TNamedMutexLock() {
  if (Owned)
    ReleaseMutex(Mutex.Get());
}
