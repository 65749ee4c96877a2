// A test program that crashes ends at once, with the crash's exception code as its exit status
// (a negative number, as the runners read a crash) and a line on its error output saying so,
// instead of waiting behind a crash dialog (Wine's) or a debugger until its time-out: a crash is
// a red run, fast and sure. Linked into every Windows test program; it needs no call.
#include <windows.h>

#include <cstdio>

namespace {

LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* crash) {
  const EXCEPTION_RECORD& record = *crash->ExceptionRecord;
  std::fflush(stdout);
  std::fprintf(stderr, "\nthe test program crashed: exception 0x%08lx at %p\n",
               record.ExceptionCode, record.ExceptionAddress);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), record.ExceptionCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

// Set before main runs, for every thread of the program.
const bool EndsOnCrash = (SetUnhandledExceptionFilter(EndOnCrash), true);

} // namespace
