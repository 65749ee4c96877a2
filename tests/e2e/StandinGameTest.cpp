// The stand-in game is how the end-to-end tests count the game's starts: games started at the
// same moment in one folder must each leave their run in its record.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "GameFolder.h"
#include "WideText.h"

namespace {

// A game started directly, as the shell would, ended by the test's end at the latest.
class GameProcess {
public:
  explicit GameProcess(const GameFolder& folder) {
    std::string program = folder.File("TacticalOps.exe");
    std::wstring commandLine = Wide("\"" + program + "\" -INI=Halvex.ini");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    Started = CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, Wide(folder.Path()).c_str(), &startup, &Process);
  }
  ~GameProcess() {
    if (!Started)
      return;
    CloseHandle(Process.hThread);
    CloseHandle(Process.hProcess);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Ended(DWORD timeoutMs) const {
    return Started && WaitForSingleObject(Process.hProcess, timeoutMs) == WAIT_OBJECT_0;
  }

private:
  bool Started = false;
  PROCESS_INFORMATION Process{};
};

} // namespace

// The fault this guards against is a race between the games' appends: each round starts them
// anew.
TEST(StandinGame, GamesStartedTogetherEachRecordTheirRun) {
  const size_t games = 4;
  SetEnvironmentVariableW(L"HALVEX_STANDIN_SLEEP_MS", L"0");
  for (int round = 1; round <= 25; ++round) {
    GameFolder game;
    game.Write("Halvex.ini", "[Net]\r\nName=Player\r\n");
    std::vector<std::unique_ptr<GameProcess>> started;
    for (size_t i = 0; i < games; ++i)
      started.push_back(std::make_unique<GameProcess>(game));
    for (auto& process : started)
      ASSERT_TRUE(process->Ended(60000));
    auto runs = game.GameRuns();
    ASSERT_EQ(runs.size(), games) << "round " << round;
    for (auto& run : runs)
      EXPECT_FALSE(run["end_time"].empty()) << "round " << round;
  }
}
