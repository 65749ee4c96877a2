/*
 * Pins down letter-case-blind edit distance between names, and how ClosestNames filters and orders
 * a key list by it.
 */
#include <gtest/gtest.h>

#include "Suggestions.h"

namespace {

TEST(Suggestions, NameDistanceIgnoresLetterCase) {
  // Swapping two neighbouring letters costs two edits, as "Enigne" shows; against an empty name
  // the distance is the other's length.
  const std::tuple<const char*, const char*, int> table[] = {
      {"Gamma", "Gamma", 0},   {"gamma", "GAMMA", 0}, {"Gama", "Gamma", 1}, {"Engin", "Engine", 1},
      {"Enigne", "Engine", 2}, {"", "Net", 3},        {"Net", "", 3},       {"abc", "xyz", 3},
  };
  for (auto [a, b, distance] : table)
    EXPECT_EQ(NameDistance(a, b), distance) << a << " / " << b;
}

TEST(Suggestions, OffersOnlyCloseNamesClosestFirst) {
  const std::vector<std::string> keys{"Brightness", "Gamma", "Gammas", "Contrast", "gamma"};
  // "Gammas" is two edits away and left out here, yet "Gammass" accepts distance two.
  EXPECT_EQ(ClosestNames("Gama", keys), (std::vector<std::string>{"Gamma", "gamma"}));
  EXPECT_EQ(ClosestNames("Gammass", keys), (std::vector<std::string>{"Gammas", "Gamma", "gamma"}));
  EXPECT_TRUE(ClosestNames("Volume", keys).empty());
  EXPECT_TRUE(ClosestNames("Ga", {"Go", "Net"}).size() == 1) << "short names allow one edit";
}

} // namespace
