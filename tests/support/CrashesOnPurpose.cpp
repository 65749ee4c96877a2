// Crashes with an access violation, for the harness's test that a crashed test program ends at
// once with the crash as its exit status (CrashExit.cpp).
#include <cstdio>

int main() {
  std::printf("about to crash\n");
  std::fflush(stdout);
  volatile int* nowhere = nullptr;
  *nowhere = 1;
  return 0;
}
