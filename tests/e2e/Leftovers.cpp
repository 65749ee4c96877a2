// No process a test started outlives the test: at each test's end, a process still running in
// one of the jobs its programs were started in (Contained.h) fails that test, named, and is
// ended, so that the next test (and the run) never waits on it. Only the test's own jobs are
// looked at: another test program in the same Wine session has processes of the same names.
#include <gtest/gtest.h>

#include "Contained.h"

namespace {

class LeftoverCheck : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    for (const std::string& leftover : EndLeftoversOfThisTest())
      ADD_FAILURE() << leftover << " is still running at the test's end";
  }
};

const bool Registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCheck);
  return true;
}();

} // namespace
