// The harness's own promises: a program it cannot start is named with the system's error, and
// a checker that hangs ends its test in time, with everything it started.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <stdexcept>

#include "CheckerRun.h"
#include "GameFolder.h"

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

} // namespace
