// Long reports reach the console whole: in pieces no larger than an old console takes, each
// checked, a piece taken in part resumed, and a failure reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PieceWriter.h"

namespace {

// A console that takes at most Takes characters of each write, and fails the FailAt-th write.
struct FakeConsole {
  // By default a write is taken whole.
  size_t Takes = SIZE_MAX;
  // Writes are counted from 1, so 0 means that none fails.
  int FailAt = 0;
  std::u16string Received;
  std::vector<size_t> Pieces;

  // Pieces records the length offered, not the length taken, and does so before the failure check,
  // so a failed write is counted too. On failure written is left untouched.
  bool Write(const char16_t* data, size_t length, size_t& written) {
    Pieces.push_back(length);
    if (int(Pieces.size()) == FailAt)
      return false;
    written = std::min(length, Takes);
    Received.append(data, written);
    return true;
  }
};

// The running alphabet makes a piece that is lost, repeated or out of place show in the
// comparison.
std::u16string Report(size_t length) {
  std::u16string text;
  for (size_t i = 0; i < length; ++i)
    text += char16_t(u'a' + i % 26);
  return text;
}

TEST(PieceWriter, LongTextsArriveWholeInPiecesOfAtMost8KCharacters) {
  struct Case {
    const char* Name;
    size_t Length;
    size_t Takes;
  };
  // In the last case 20000 characters at 3000 a write need at least seven writes, so the rest of a
  // piece has to be offered again from where the console stopped.
  const Case cases[] = {
      {"short", 100, SIZE_MAX},
      {"exactly one piece", MaxPieceLength, SIZE_MAX},
      {"over 64 KB", 70000, SIZE_MAX},
      {"a console that takes part of each piece", 20000, 3000},
  };
  for (const Case& test : cases) {
    FakeConsole console;
    console.Takes = test.Takes;
    std::u16string text = Report(test.Length);
    EXPECT_TRUE(WriteInPieces(std::u16string_view(text), [&](const char16_t* data, size_t length,
                                                             size_t& written) {
      return console.Write(data, length, written);
    })) << test.Name;
    EXPECT_EQ(console.Received, text) << test.Name;
    for (size_t piece : console.Pieces)
      EXPECT_LE(piece, MaxPieceLength) << test.Name;
  }
}

TEST(PieceWriter, NeverSplitsASurrogatePair) {
  // The emoji takes two UTF-16 units. With MaxPieceLength - 1 letters before it, a full first
  // piece would end between its two halves.
  std::u16string text = Report(MaxPieceLength - 1) + u"\U0001F3AE" + Report(10);
  FakeConsole console;
  ASSERT_TRUE(WriteInPieces(std::u16string_view(text),
                            [&](const char16_t* data, size_t length, size_t& written) {
                              return console.Write(data, length, written);
                            }));
  EXPECT_EQ(console.Received, text);
  // The first piece gives up its last place, so that both halves go out together in the next one.
  EXPECT_EQ(console.Pieces.front(), MaxPieceLength - 1);
}

TEST(PieceWriter, AFailedOrEmptyWriteIsReported) {
  // Longer than two full pieces, so a writer that went on after the second write failed would be
  // seen offering a third.
  std::u16string text = Report(30000);
  FakeConsole failing;
  failing.FailAt = 2;
  EXPECT_FALSE(WriteInPieces(std::u16string_view(text),
                             [&](const char16_t* data, size_t length, size_t& written) {
                               return failing.Write(data, length, written);
                             }));
  EXPECT_EQ(failing.Pieces.size(), 2u) << "nothing is written after a failure";
  FakeConsole takingNothing;
  // The write succeeds but takes nothing. It has to count as a failure, since offering the same
  // piece again would never come to an end.
  takingNothing.Takes = 0;
  EXPECT_FALSE(WriteInPieces(std::u16string_view(text),
                             [&](const char16_t* data, size_t length, size_t& written) {
                               return takingNothing.Write(data, length, written);
                             }));
}

} // namespace
