/*
 * Compares the lines a LineReader hands back with those expected for texts held in memory. A table
 * of texts is crossed with four buffer sizes, and every pair runs as a test of its own through
 * ReadAll, which asks AtEnd before each ReadLine. A last test replaces the text by a source that
 * fails on its second read, to show that the exception passes through the reader to its caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineReader.h"

namespace {

using namespace std::string_literals;

// Asking AtEnd first is what tells no line from an empty one: an empty text gives an empty list,
// while "\r\n" gives one empty string.
std::vector<std::string> ReadAll(const std::string& text, size_t bufferSize) {
  LineReader reader(TextSource(text), bufferSize);
  std::vector<std::string> lines;
  while (!reader.AtEnd())
    lines.push_back(reader.ReadLine());
  return lines;
}

struct ReadCase {
  const char* Name;
  std::string Text;
  std::vector<std::string> Lines;
};

// One below, exactly at and one above the largest buffer of 128 characters, and a line that fills
// nearly eight such buffers (1000 / 128 = 7.8).
const std::string Long127(127, 'x'), Long128(128, 'y'), Long129(129, 'z'), Long1000(1000, 'w');

// Each case is read through buffers of the real size and of tiny sizes, so that line ends,
// CR LF pairs and Ctrl-Z fall across buffer boundaries.
class LineReaderTest : public testing::TestWithParam<std::tuple<ReadCase, size_t>> {};

TEST_P(LineReaderTest, ReadsTheLines) {
  auto [readCase, bufferSize] = GetParam();
  EXPECT_EQ(ReadAll(readCase.Text, bufferSize), readCase.Lines) << "buffer " << bufferSize;
}

INSTANTIATE_TEST_SUITE_P(
    Files, LineReaderTest,
    testing::Combine(testing::Values(ReadCase{"CrLf", "a b c\r\nd e f\r\n", {"a b c", "d e f"}},
                                     ReadCase{"Lf", "a b c\nd e f\n", {"a b c", "d e f"}},
                                     ReadCase{"LoneCrIsDropped", "a b\rc\rd", {"a bcd"}},
                                     ReadCase{"CrCrLf", "a\r\r\nb", {"a", "b"}},
                                     ReadCase{"NoFinalLineEnd", "a\nb", {"a", "b"}},
                                     ReadCase{"FinalLineEndMakesNoExtraLine", "a\n", {"a"}},
                                     ReadCase{"BlankLineInTheMiddle", "a\n\nb\n", {"a", "", "b"}},
                                     ReadCase{"EmptyFile", "", {}},
                                     ReadCase{"OnlyALineEnd", "\r\n", {""}},
                                     ReadCase{"CtrlZMidLine",
                                              "a\nb c\x1a"
                                              "d\ne\n",
                                              {"a", "b c"}},
                                     ReadCase{"CtrlZAtLineStart",
                                              "a\n\x1a"
                                              "b\n",
                                              {"a"}},
                                     ReadCase{"CtrlZFirst",
                                              "\x1a"
                                              "a\n",
                                              {}},
                                     ReadCase{"ZeroBytesStayInTheLine", "a\0b\nc"s, {"a\0b"s, "c"}},
                                     ReadCase{"LinesAroundTheBufferSize",
                                              Long127 + "\n" + Long128 + "\r\n" + Long129,
                                              {Long127, Long128, Long129}},
                                     ReadCase{"LongLine", Long1000 + "\r\n", {Long1000}}),
                     testing::Values(size_t(128), size_t(1), size_t(2), size_t(3))),
    [](const testing::TestParamInfo<std::tuple<ReadCase, size_t>>& info) {
      // googletest wants unique names of letters, digits and underscores, so the buffer size goes
      // in as well: "CrLfBuffer128", "CrLfBuffer1".
      return std::string(std::get<0>(info.param).Name) + "Buffer" +
             std::to_string(std::get<1>(info.param));
    });

// The first read gives a single "a" without a line end, so AtEnd can answer from it; ReadLine has
// to ask for more to finish the line and meets the exception of the second read.
TEST(LineReader, ReadErrorsReachTheCaller) {
  int calls = 0;
  LineReader reader([&](char* buffer, size_t) -> size_t {
    if (++calls > 1)
      throw std::runtime_error("read failed");
    buffer[0] = 'a';
    return 1;
  });
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_THROW(reader.ReadLine(), std::runtime_error);
}

} // namespace
