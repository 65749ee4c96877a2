#include <gtest/gtest.h>

#include "ShellErrors.h"

namespace {

// The shell reports some failures only by its result code (Wine's shell does for a missing
// file): whatever the code, the error shown is a failure, never "success".
TEST(ShellErrors, AFailedStartIsNeverReportedAsSuccess) {
  for (long long shellResult = -1; shellResult <= 64; ++shellResult)
    EXPECT_NE(LaunchErrorCode(0, shellResult), 0u) << "shell result " << shellResult;
  EXPECT_EQ(LaunchErrorCode(193, 2), 193u) << "the system's own code when it set one";
}

} // namespace
