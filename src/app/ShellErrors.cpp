#include "ShellErrors.h"

namespace {

// System error codes, as winerror.h numbers them.
const unsigned ErrorFileNotFound = 2, ErrorPathNotFound = 3, ErrorAccessDenied = 5,
               ErrorNotEnoughMemory = 8, ErrorBadFormat = 11, ErrorSharingViolation = 32,
               ErrorNoAssociation = 1155, ErrorDdeFail = 1156, ErrorDllNotFound = 1157;

} // namespace

unsigned SystemErrorForShellResult(long long shellResult) {
  switch (shellResult) {
  case 0: return ErrorNotEnoughMemory; // the system ran out of memory or resources
  case 2: return ErrorFileNotFound;
  case 3: return ErrorPathNotFound;
  case 5: return ErrorAccessDenied;
  case 8: return ErrorNotEnoughMemory;
  case 11: return ErrorBadFormat;
  case 26: return ErrorSharingViolation;
  case 27: // association incomplete
  case 31: return ErrorNoAssociation;
  case 28:                      // DDE time-out
  case 29:                      // DDE failed
  case 30: return ErrorDdeFail; // DDE busy
  case 32: return ErrorDllNotFound;
  default: return shellResult > 32 ? 0 : ErrorAccessDenied;
  }
}

unsigned LaunchErrorCode(unsigned lastError, long long shellResult) {
  if (lastError != 0)
    return lastError;
  unsigned mapped = SystemErrorForShellResult(shellResult);
  return mapped != 0 ? mapped : ErrorAccessDenied;
}
