/*
 * Pins down how SplitFields cuts a line into fields at blanks and double quotes. Each table row
 * goes through a helper that passes in a list already holding an entry and copies the result into
 * a vector for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SplitFields.h"

namespace {

struct SplitCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* Name;
  std::string Line;
  std::vector<std::string> Fields;
};

std::vector<std::string> Split(const std::string& line) {
  TStringList list;
  // This entry must be gone afterwards: if SplitFields appended instead of replacing, every row
  // would fail.
  list.Add("left over from an earlier line");
  SplitFields(list, line);
  std::vector<std::string> fields;
  for (int i = 0; i < list.Count(); ++i)
    fields.push_back(list.Get(i));
  return fields;
}

class SplitFieldsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitFieldsTest, GivesTheFieldsOfTheLine) {
  EXPECT_EQ(Split(GetParam().Line), GetParam().Fields) << "line: [" << GetParam().Line << "]";
}

using namespace std::string_literals;

// The s suffix keeps the bytes behind \0, so "a b\0c d"s holds seven characters and the row shows
// that c and d are left out. Literals such as "a\x01" "b" are split because the hex escape would
// otherwise take the b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitFieldsTest,
    testing::Values(
        SplitCase{"ThreeBareFields", "Engine Gamma 1.5", {"Engine", "Gamma", "1.5"}},
        SplitCase{"TabsAndRunsOfBlanks", "Engine\t\tGamma   \t 1.5", {"Engine", "Gamma", "1.5"}},
        SplitCase{"LeadingAndTrailingBlanks", "  \tEngine Gamma 1 \t ", {"Engine", "Gamma", "1"}},
        SplitCase{"ControlCharactersAreBlanks",
                  "a\x01"
                  "b\x1f"
                  "c",
                  {"a", "b", "c"}},
        SplitCase{
            "QuotedFieldWithBlanks", "Net Name \"Big Bad Wolf\"", {"Net", "Name", "Big Bad Wolf"}},
        SplitCase{"DoubledQuotesInsideQuotes", "a b \"say \"\"hi\"\"\"", {"a", "b", "say \"hi\""}},
        SplitCase{"EmptyQuotedField", "a \"\" c", {"a", "", "c"}},
        SplitCase{"UnterminatedQuoteTakesTheRest",
                  "a b \"rest of  \"\"line",
                  {"a", "b", "rest of  \"line"}},
        SplitCase{"CharacterAfterClosingQuoteStartsAField", "\"a b\"c", {"a b", "c"}},
        SplitCase{"QuoteInsideBareFieldIsOrdinary", "ab\"c d", {"ab\"c", "d"}},
        SplitCase{"ZeroByteEndsTheLine", "a b\0c d"s, {"a", "b"}},
        SplitCase{"ZeroByteInsideQuotes", "a \"b\0c\" d"s, {"a", "b"}},
        SplitCase{"LineOfBlanks", " \t  ", {}}, SplitCase{"EmptyLine", "", {}},
        SplitCase{"FourFields", "a b c d", {"a", "b", "c", "d"}},
        SplitCase{"HighBytesAreOrdinary",
                  "Sektion Schl\xfc"
                  "ssel Gr\xf6\xdf"
                  "e",
                  {"Sektion", "Schl\xfcssel",
                   "Gr\xf6\xdf"
                   "e"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.Name; });

} // namespace
