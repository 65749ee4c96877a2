#include "LineReader.h"

#include <algorithm>
#include <cstring>

namespace {

const char LineFeed = '\n';
const char CarriageReturn = '\r';
const char EndOfData = 26; // Ctrl-Z

} // namespace

LineReader::LineReader(ByteSource source, size_t bufferSize)
    : Source(std::move(source)), Buffer(std::max<size_t>(bufferSize, 1)) {}

// Makes sure unread bytes are in the buffer; false when the data have ended.
bool LineReader::Fill() {
  if (Position < Length)
    return true;
  if (Finished)
    return false;
  Position = 0;
  Length = Source(Buffer.data(), Buffer.size());
  Finished = Length == 0;
  return !Finished;
}

bool LineReader::AtEnd() {
  if (!Fill())
    return true;
  if (Buffer[Position] != EndOfData)
    return false;
  Finished = true;
  Length = Position;
  return true;
}

std::string LineReader::ReadLine() {
  std::string line;
  while (Fill()) {
    const char* begin = Buffer.data() + Position;
    const char* end = Buffer.data() + Length;
    const char* stop = std::find_if(
        begin, end, [](char c) { return c == LineFeed || c == CarriageReturn || c == EndOfData; });
    line.append(begin, stop);
    Position += size_t(stop - begin);
    if (stop == end)
      continue;
    if (*stop == EndOfData) {
      Finished = true;
      Length = Position;
      break;
    }
    ++Position;
    // Every CR is dropped: one before LF belongs to the line end, any other runs the text on
    // both sides together.
    if (*stop == LineFeed)
      break;
  }
  return line;
}

// The reader keeps its one source: the text still to give is the source's own.
LineReader::ByteSource TextSource(std::string_view text) {
  return [rest = text](char* buffer, size_t size) mutable {
    size_t count = std::min(size, rest.size());
    std::memcpy(buffer, rest.data(), count);
    rest.remove_prefix(count);
    return count;
  };
}
