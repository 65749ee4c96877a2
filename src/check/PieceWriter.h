// Writing a long text through a call that takes a limited amount at once: an older Windows
// console refuses a single write of more than about 64 KB, and any write may take only part of
// what it was given. Needs no Windows API.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// The most characters one console write is given.
constexpr size_t MaxPieceLength = 8192;

// Writes the text in pieces of at most maxPiece characters, each checked: a piece taken in part
// goes on from where it stopped, and a UTF-16 surrogate pair is never split between two pieces.
// write(data, length, written) returns false on failure and sets written to what it took. False
// when a write fails or takes nothing.
template <typename Char, typename Write>
bool WriteInPieces(std::basic_string_view<Char> text, Write write,
                   size_t maxPiece = MaxPieceLength) {
  while (!text.empty()) {
    size_t piece = std::min(text.size(), maxPiece);
    bool highSurrogate = sizeof(Char) == 2 && (text[piece - 1] & 0xFC00) == 0xD800;
    if (piece < text.size() && piece > 1 && highSurrogate)
      --piece;
    size_t written = 0;
    if (!write(text.data(), piece, written) || written == 0)
      return false;
    text.remove_prefix(std::min(written, piece));
  }
  return true;
}
