/*
 * Pins how a designed length becomes pixels: multiplied by the ratio of the two text heights, then
 * rounded to the nearest whole.
 */
#include <gtest/gtest.h>

#include "FormScaling.h"

namespace {

TEST(FormScaling, ScalesByTextHeightOnlyWhenThePixelsPerInchDiffer) {
  // Equal resolutions win over the differing text heights, which alone would give 788.
  EXPECT_EQ(FormScale(96, 96, 16, 13).Apply(640), 640) << "designed resolution: as designed";
  EXPECT_EQ(FormScale(120, 96, 16, 13).Apply(640), 788); // 640 * 16 / 13 = 787.7
  EXPECT_EQ(FormScale(120, 96, 16, 13).Apply(480), 591); // 590.8
  EXPECT_EQ(FormScale(144, 96, 20, 13).Apply(480), 738); // 738.5, halves round up
  EXPECT_EQ(FormScale(72, 96, 10, 13).Apply(640), 492);  // 492.3
  EXPECT_EQ(FormScale(120, 96, 13, 13).Apply(640), 640) << "same text height: no change";
}

} // namespace
