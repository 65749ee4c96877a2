// The harness's own promises: a program it cannot start is named with the system's error, a
// checker that hangs ends its test in time, with everything it started, the leftover check counts
// the test's own programs and no other's, and a test program that crashes ends at once with the
// crash as its exit status.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "CheckerRun.h"
#include "Contained.h"
#include "GameFolder.h"
#include "Handles.h"
#include "TestProgramFolder.h"
#include "WideText.h"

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

// A program started outside the harness, as another test program would: ended when the test ends.
struct OtherTestsProgram {
  explicit OtherTestsProgram(HANDLE process) : Process(process) {}
  ~OtherTestsProgram() {
    TerminateProcess(Process.Get(), 1);
    WaitForSingleObject(Process.Get(), 5000);
  }
  KernelHandle Process;
};

// Another test program in the same Wine session runs programs of the same names: its game is
// not this test's leftover; this test's own game, still running, is, and is ended.
TEST(Harness, TheLeftoverCheckCountsOnlyThisTestsOwnPrograms) {
  GameFolder folder;
  wchar_t before[32] = L"";
  GetEnvironmentVariableW(L"HALVEX_STANDIN_SLEEP_MS", before, 32);
  SetGameMilliseconds(120000);
  std::wstring commandLine = Wide("\"" + folder.File("TacticalOps.exe") + "\" -INI=Halvex.ini");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessW(Wide(folder.File("TacticalOps.exe")).c_str(), commandLine.data(),
                             nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
      << CannotStart(folder.File("TacticalOps.exe"));
  KernelHandle otherThread(started.hThread);
  OtherTestsProgram other(started.hProcess);
  ContainedProcess own(folder.File("TacticalOps.exe"), "-INI=Halvex.ini", folder.Path());
  SetEnvironmentVariableW(L"HALVEX_STANDIN_SLEEP_MS", *before ? before : nullptr);

  std::vector<std::string> leftovers = EndLeftoversOfThisTest();
  ASSERT_EQ(leftovers.size(), 1u) << testing::PrintToString(leftovers);
  EXPECT_EQ(leftovers[0], "TacticalOps.exe (process " + std::to_string(own.ProcessId()) + ")");
  EXPECT_EQ(WaitForSingleObject(own.Process(), 5000), WAIT_OBJECT_0) << "not ended";
  EXPECT_EQ(WaitForSingleObject(other.Process.Get(), 0), DWORD(WAIT_TIMEOUT))
      << "another test's program was ended";
}

// The game a launcher started runs in the launcher's job: a launcher that did not end leaves both.
TEST(Harness, TheLeftoverCheckFindsTheGameALauncherStarted) {
  GameFolder folder;
  LauncherRun launcher(folder, 120000);
  for (int wait = 0; folder.GameRuns().empty() && wait < 300; ++wait)
    Sleep(50);
  ASSERT_EQ(folder.GameRuns().size(), 1u) << "the game was not started";

  std::vector<std::string> leftovers = EndLeftoversOfThisTest();
  ASSERT_EQ(leftovers.size(), 2u) << testing::PrintToString(leftovers);
  std::sort(leftovers.begin(), leftovers.end());
  EXPECT_EQ(leftovers[0].rfind("HalvexLauncher.exe (process ", 0), 0u) << leftovers[0];
  EXPECT_EQ(leftovers[1].rfind("TacticalOps.exe (process ", 0), 0u) << leftovers[1];
  EXPECT_TRUE(launcher.WaitForExit(5000)) << "not ended";
}

} // namespace
