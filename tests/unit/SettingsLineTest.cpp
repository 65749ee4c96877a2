/*
 * Checks how ParseSettingsLine turns one line of text into a section, key and value. A table
 * covers lines that parse, and a separate test covers lines too short to hold a value, which must
 * raise EStringListError.
 */
#include <gtest/gtest.h>

#include "Exceptions.h"
#include "SettingsLine.h"

namespace {

struct LineCase {
  const char* Line;
  const char* Section;
  const char* Key;
  const char* Value;
};

class SettingsLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(SettingsLineTest, TakesSectionKeyAndValue) {
  TStringList fields;
  SettingsEntry entry = ParseSettingsLine(fields, GetParam().Line);
  EXPECT_EQ(entry.Section, GetParam().Section);
  EXPECT_EQ(entry.Key, GetParam().Key);
  EXPECT_EQ(entry.Value, GetParam().Value);
}

// NULL in capitals becomes an empty value, quoted or not, while Null and null stay as text. Fields
// after the third are dropped, so "Engine Gamma 1 ignored too" gives 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsLineTest,
    testing::Values(LineCase{"Engine Gamma 1.5", "Engine", "Gamma", "1.5"},
                    LineCase{"Engine Gamma NULL", "Engine", "Gamma", ""},
                    LineCase{"Engine Gamma \"NULL\"", "Engine", "Gamma", ""},
                    LineCase{"Engine Gamma Null", "Engine", "Gamma", "Null"},
                    LineCase{"Engine Gamma null", "Engine", "Gamma", "null"},
                    LineCase{"Engine Gamma 1 ignored too", "Engine", "Gamma", "1"},
                    LineCase{"\"Net Server\" \"Max Players\" \"\"", "Net Server", "Max Players",
                             ""},
                    LineCase{"; comment-like line", ";", "comment-like", "line"}));

TEST(SettingsLine, FewerThanThreeFieldsFailAtTheValue) {
  // "Engine Gamma" fills indexes 0 and 1, so the value at index 2 is absent. The empty line must
  // report 2 as well, not 0.
  for (const char* line : {"", "   ", "Engine", "Engine Gamma"}) {
    TStringList fields;
    try {
      ParseSettingsLine(fields, line);
      ADD_FAILURE() << "no error for [" << line << "]";
    } catch (const EStringListError& error) {
      EXPECT_EQ(error.Message, "Listenindex überschreitet das Maximum (2)") << line;
    }
  }
}

} // namespace
