// Native build (tests and fuzzing only): no system message table, so an error code is said by
// its number.
#include <string>

#include "SysUtils.h"

std::string SystemErrorMessage(unsigned errorCode) {
  return "system error " + std::to_string(errorCode);
}
