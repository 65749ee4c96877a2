#include <gtest/gtest.h>

#include "ShellErrors.h"

namespace {

TEST(ShellErrors, ShellResultCodesMapToSystemErrors) {
  const std::pair<long long, unsigned> table[] = {
      {0, 8},     {2, 2},     {3, 3},     {5, 5},     {8, 8},     {11, 11}, {26, 32}, {27, 1155},
      {28, 1156}, {29, 1156}, {30, 1156}, {31, 1155}, {32, 1157}, {33, 0},  {42, 0},
  };
  for (auto [shell, system] : table)
    EXPECT_EQ(SystemErrorForShellResult(shell), system) << "shell code " << shell;
}

TEST(ShellErrors, TheLastErrorWinsAndAFailureIsNeverReportedAsSuccess) {
  EXPECT_EQ(LaunchErrorCode(193, 2), 193u); // the system's own code when it set one
  EXPECT_EQ(LaunchErrorCode(0, 2), 2u);     // otherwise the shell's, mapped
  EXPECT_EQ(LaunchErrorCode(0, 42), 5u);    // a "success" code from a failed call: access denied
}

} // namespace
