// The harness's own promises: a program it cannot start is named with the system's error, a
// checker that hangs ends its test in time, with everything it started, and a test program that
// crashes ends at once with the crash as its exit status.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <stdexcept>

#include "CheckerRun.h"
#include "GameFolder.h"
#include "TestProgramFolder.h"

namespace {

std::string ErrorOf(const std::function<void()>& start) {
  try {
    start();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST(Harness, AProgramThatCannotBeStartedIsNamedWithTheSystemsError) {
  GameFolder folder(false);
  std::string missing = folder.File("NoSuchProgram.exe");
  for (const std::string& error : {ErrorOf([&] { RunCheckerWith(missing, ""); }),
                                   ErrorOf([&] { ProgramRun run(missing, "", folder.Path()); })}) {
    EXPECT_EQ(error.rfind("cannot start " + missing + ": ", 0), 0u) << error;
    EXPECT_NE(error.find("(error 2)"), std::string::npos) << error;
  }
}

TEST(Harness, ACheckerThatHangsIsEndedInTimeWithAClearFailure) {
  GameFolder folder; // the stand-in game stays up for as long as it is told: a hung checker
  wchar_t before[32] = L"";
  GetEnvironmentVariableW(L"HALVEX_STANDIN_SLEEP_MS", before, 32);
  SetGameMilliseconds(120000);
  DWORD start = GetTickCount();
  std::string error =
      ErrorOf([&] { RunCheckerWith(folder.File("TacticalOps.exe"), "-INI=Halvex.ini", 2000); });
  SetEnvironmentVariableW(L"HALVEX_STANDIN_SLEEP_MS", *before ? before : nullptr);
  EXPECT_NE(error.find("did not end within 2 s, and was ended"), std::string::npos) << error;
  EXPECT_LT(GetTickCount() - start, 20000u);
} // the leftover check fails this test if the hung program outlived it

// Without its own end on a crash, the program would wait behind Wine's crash dialog until the
// check's time-out, and that failure would say nothing of a crash.
TEST(Harness, ATestProgramThatCrashesEndsAtOnceWithTheCrashAsItsStatus) {
  DWORD start = GetTickCount();
  CheckRun run = RunCheckerWith(TestProgramFolder() + "CrashesOnPurpose.exe", "", 30000);
  EXPECT_EQ(run.ExitCode, DWORD(EXCEPTION_ACCESS_VIOLATION));
  bool said = false;
  for (const std::string& line : run.Lines)
    said = said || line.rfind("the test program crashed: exception 0xc0000005", 0) == 0;
  EXPECT_TRUE(said) << "no line says the program crashed";
  EXPECT_LT(GetTickCount() - start, 20000u);
}

} // namespace
