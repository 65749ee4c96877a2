/*
 * Finds the running program's folder through the /proc/self/exe link; a failed read gives an empty
 * string.
 */
#include "TestProgramFolder.h"

#include <unistd.h>

std::string TestProgramFolder() {
  char path[4096] = {};
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string program(path, length > 0 ? size_t(length) : 0);
  return program.substr(0, program.find_last_of('/') + 1);
}
