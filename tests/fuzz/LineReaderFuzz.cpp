// Fuzzes line reading. Property, beyond not crashing: whatever the pieces the data arrive in
// (1 byte to 4 KiB, chosen by the first two input bytes) and whatever the buffer size, the
// lines are those read from the whole data at once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "LineReader.h"

namespace {

std::vector<std::string> ReadAll(LineReader reader) {
  std::vector<std::string> lines;
  while (!reader.AtEnd())
    lines.push_back(reader.ReadLine());
  return lines;
}

LineReader::ByteSource Pieces(std::string_view text, size_t pieceSize) {
  return [text, pieceSize](char* buffer, size_t size) mutable {
    size_t count = std::min({size, pieceSize, text.size()});
    std::memcpy(buffer, text.data(), count);
    text.remove_prefix(count);
    return count;
  };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2)
    return 0;
  size_t pieceSize = 1 + ((size_t(data[0]) << 8 | data[1]) % 4096);
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  std::vector<std::string> whole = ReadAll(LineReader(TextSource(text), text.size() + 1));
  if (ReadAll(LineReader(Pieces(text, pieceSize))) != whole)
    std::abort();
  if (ReadAll(LineReader(Pieces(text, 4096), pieceSize)) != whole)
    std::abort();
  return 0;
}
