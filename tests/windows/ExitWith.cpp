// A stand-in for a test program that ends badly, for the runner script's own test: it exits with
// the code in HALVEX_EXIT_CODE (0xC0000005, as a program killed by an access violation; or -1).
#include <windows.h>

#include <cstdlib>

int main() {
  const char* code = std::getenv("HALVEX_EXIT_CODE");
  ExitProcess(code ? UINT(std::strtoul(code, nullptr, 0)) : 0);
}
