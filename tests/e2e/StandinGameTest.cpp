// The stand-in game is how the end-to-end tests count the game's starts: games started at the
// same moment in one folder must each leave their run in its record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameFolder.h"

// The fault this guards against is a race between the games' appends: each round starts them
// anew.
TEST(StandinGame, GamesStartedTogetherEachRecordTheirRun) {
  const size_t games = 4;
  SetGameMilliseconds(0);
  for (int round = 1; round <= 25; ++round) {
    GameFolder game;
    game.Write("Halvex.ini", "[Net]\r\nName=Player\r\n");
    std::vector<std::unique_ptr<ProgramRun>> started;
    for (size_t i = 0; i < games; ++i)
      started.push_back(std::make_unique<ProgramRun>(game.File("TacticalOps.exe"),
                                                     "-INI=Halvex.ini", game.Path()));
    for (auto& process : started)
      ASSERT_TRUE(process->WaitForExit(60000));
    auto runs = game.GameRuns();
    ASSERT_EQ(runs.size(), games) << "round " << round;
    for (auto& run : runs)
      EXPECT_FALSE(run["end_time"].empty()) << "round " << round;
  }
}
