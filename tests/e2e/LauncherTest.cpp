// The launcher as a player meets it: started in a game folder, watched from outside.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <iterator>

#include "GameFolder.h"
#include "Handles.h"
#include "UiDriver.h"
#include "WideText.h"

namespace {

const DWORD StartTimeout = 15000;
const unsigned long long Countdown = 2500 * TicksPerMillisecond;

long long Milliseconds(unsigned long long later, unsigned long long earlier) {
  return (static_cast<long long>(later) - static_cast<long long>(earlier)) /
         static_cast<long long>(TicksPerMillisecond);
}

int ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// The error the system gives when it is asked to start that file now; 0 when it starts.
DWORD ErrorOfStarting(const std::string& program) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = Wide("\"" + program + "\"");
  if (!CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      CREATE_SUSPENDED, nullptr, nullptr, &startup, &process))
    return GetLastError();
  TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}

bool RunningUnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Windows' shell passes a failed start's error on; Wine's passes on only those below 32 and
// reports every other one as ERROR_BAD_FORMAT.
DWORD AsTheShellReportsIt(DWORD error) {
  if (error < 32 || !RunningUnderWine())
    return error;
  std::printf("under Wine the shell reports error %lu as ERROR_BAD_FORMAT\n", error);
  return ERROR_BAD_FORMAT;
}

std::string SystemText(DWORD error) {
  wchar_t text[512] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                 text, DWORD(std::size(text)), nullptr);
  return Utf8(text);
}

// A game folder whose settings list is empty, so the merge has nothing to report.
struct QuietGameFolder : GameFolder {
  explicit QuietGameFolder(bool withGame = true) : GameFolder(withGame) {
    Write("TacticalOps.ini", "[Engine]\r\nGamma=1\r\n");
    Write("Halvex.settings", "");
  }
};

} // namespace

// One ordinary start from another working folder: the window, the launch and the end.
TEST(Launcher, StartsTheGameOnceAfterTheCountdownAndEndsWithIt) {
  QuietGameFolder game;
  TempFolder elsewhere("halvex elsewhere");
  LauncherRun run(game, 1500, elsewhere.Path());

  ASSERT_TRUE(run.WaitForVisibleSplash(StartTimeout));
  std::printf("splash shown %lld ms after the launcher process was created\n",
              Milliseconds(SystemTimeNow(), run.CreationTime()));
  LONG style = LONG(GetWindowLongPtrW(run.Splash, GWL_STYLE));
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU), 0);
  wchar_t caption[64] = {};
  GetWindowTextW(run.Splash, caption, int(std::size(caption)));
  EXPECT_STREQ(caption, L"Halvex Launcher");

  ASSERT_TRUE(run.WaitForExit(StartTimeout));
  EXPECT_EQ(run.ExitCode(), 0u);
  auto runs = game.GameRuns();
  ASSERT_EQ(runs.size(), 1u) << "the game starts exactly once";
  auto& started = runs[0];
  EXPECT_EQ(started["arguments"], "-INI=Halvex.ini");
  std::string expectedFolder = elsewhere.Path().substr(0, elsewhere.Path().size() - 1);
  EXPECT_EQ(started["working_folder"], expectedFolder) << "the working folder is inherited";

  unsigned long long gameStart = std::stoull(started["start_time"]);
  unsigned long long gameEnd = std::stoull(started["end_time"]);
  // The window did not exist yet at SplashNotYet, so the countdown ends no earlier than this.
  EXPECT_GE(gameStart, run.SplashNotYet + Countdown)
      << "game started " << Milliseconds(gameStart, run.SplashNotYet)
      << " ms after the last look that found no window";
  EXPECT_GE(run.ExitTime(), gameEnd) << "the launcher waits for the game";
  long long endDelay = Milliseconds(run.ExitTime(), gameEnd);
  RecordProperty("launch_after_window_ms", std::to_string(Milliseconds(gameStart, run.SplashSeen)));
  RecordProperty("end_delay_ms", std::to_string(endDelay));
  std::printf(
      "game started %lld ms after the window was seen; launcher ended %lld ms after the game\n",
      Milliseconds(gameStart, run.SplashSeen), endDelay);
  EXPECT_LT(endDelay, 1000) << "the launcher ends soon after the game";
}

// The splash's size and place are designed for 96 pixels per inch; on another screen the window
// is scaled (FormScalingTest), so there is nothing here to check.
TEST(Launcher, TheSplashIs640By480InTheMiddleOfTheScreen) {
  if (int dpi = ScreenPixelsPerInch(); dpi != 96)
    GTEST_SKIP() << "the screen has " << dpi << " pixels per inch; the window is designed for 96";
  QuietGameFolder game;
  LauncherRun run(game, 300);
  ASSERT_TRUE(run.WaitForVisibleSplash(StartTimeout));
  RECT bounds, client;
  GetWindowRect(run.Splash, &bounds);
  GetClientRect(run.Splash, &client);
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  EXPECT_EQ(bounds.right - bounds.left, 640) << "a borderless window is its client area";
  EXPECT_EQ(bounds.left, (GetSystemMetrics(SM_CXSCREEN) - 640) / 2);
  EXPECT_EQ(bounds.top, (GetSystemMetrics(SM_CYSCREEN) - 480) / 2);
  ASSERT_TRUE(run.WaitForExit(StartTimeout));
}

TEST(Launcher, CloseRequestDuringTheWaitDoesNotEndItEarly) {
  QuietGameFolder game;
  LauncherRun run(game, 2500);
  ASSERT_TRUE(run.WaitForVisibleSplash(StartTimeout));
  DWORD start = GetTickCount();
  while (game.GameRuns().empty() && GetTickCount() - start < StartTimeout)
    Sleep(20);
  ASSERT_EQ(game.GameRuns().size(), 1u);

  PostMessageW(run.Splash, WM_CLOSE, 0, 0);
  Sleep(500);
  EXPECT_TRUE(run.Running()) << "a close request does not end the wait";
  EXPECT_TRUE(IsWindowVisible(run.Splash)) << "the splash stays on screen";

  ASSERT_TRUE(run.WaitForExit(StartTimeout));
  EXPECT_EQ(run.ExitCode(), 0u);
  EXPECT_GE(run.ExitTime(), std::stoull(game.GameRuns()[0]["end_time"]));
}

// A game that cannot be started, made so for real: the dialog shows what the system says of that
// failure, without the full stop and line end its text ends with; after OK the launcher ends.
struct UnstartableGame {
  const char* Name;
  // Makes the folder's game unstartable; returns what must stay open meanwhile, if anything.
  std::function<KernelHandle(GameFolder&)> Break;
};

class LauncherFailedStart : public testing::TestWithParam<UnstartableGame> {};

TEST_P(LauncherFailedStart, IsReportedInADialogAndTheLauncherEnds) {
  QuietGameFolder game(false);
  KernelHandle holder = GetParam().Break(game);
  DWORD error = ErrorOfStarting(game.File("TacticalOps.exe"));
  ASSERT_NE(error, 0u) << "the system starts it";
  std::string systemText = SystemText(AsTheShellReportsIt(error));
  LauncherRun run(game, 0);
  ASSERT_TRUE(run.WaitForVisibleSplash(StartTimeout));

  // Wine's shell first shows a box of its own for a file it cannot find, titled in the system's
  // language.
  std::optional<DialogView> dialog;
  DWORD start = GetTickCount();
  while (!dialog && GetTickCount() - start < StartTimeout) {
    dialog = WaitForDialog(run.ProcessId(), "Halvex Launcher", 100);
    std::optional<DialogView> shellBox = WaitForDialog(run.ProcessId(), "", 0);
    if (!dialog && shellBox && shellBox->Title != "Halvex Launcher")
      PressOk(*shellBox);
  }
  ASSERT_TRUE(dialog) << "no dialog reported the failed start";
  const std::string& shown = dialog->Text;
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(systemText.rfind(shown, 0), 0u) << "shown: " << shown << "\nsystem: " << systemText;
  EXPECT_EQ(systemText.find_first_not_of(". \r\n", shown.size()), std::string::npos)
      << "only the text's end is left out: " << systemText.substr(shown.size());
  EXPECT_FALSE(dialog->HasIcon);
  EXPECT_EQ(dialog->Buttons, std::vector<std::string>{"OK"});
  EXPECT_TRUE(run.Running()) << "the launcher waits for OK";

  PressOk(*dialog);
  ASSERT_TRUE(run.WaitForExit(5000));
  EXPECT_EQ(run.ExitCode(), 0u);
  EXPECT_TRUE(game.GameRuns().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Games, LauncherFailedStart,
    testing::Values(UnstartableGame{"Missing", [](GameFolder&) { return KernelHandle(); }},
                    UnstartableGame{"NotAProgram",
                                    [](GameFolder& game) {
                                      game.Write("TacticalOps.exe", "MZ but not a program");
                                      return KernelHandle();
                                    }},
                    UnstartableGame{
                        "HeldOpenByAnotherProgram",
                        [](GameFolder& game) {
                          std::wstring path = Wide(game.File("TacticalOps.exe"));
                          CopyFileW(Wide(TestProgramFolder() + "TacticalOps.exe").c_str(),
                                    path.c_str(), FALSE);
                          return KernelHandle(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr,
                                                          OPEN_EXISTING, 0, nullptr));
                        }}),
    [](const auto& info) { return std::string(info.param.Name); });
