// Reads text lines from a byte source through a small buffer. Needs no Windows API, so the
// same reader serves files (SettingsFile.h) and in-memory text (tests, fuzzing).
//
// A line ends at LF or CR LF; a CR not followed by LF is dropped and the text around it runs
// together. The last line needs no line end, and a line end at the very end of the data makes
// no extra empty line. Ctrl-Z (code 26) ends the data: text before it on its line still forms
// a line. Lines may be of any length.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class LineReader {
public:
  // Fills buffer with up to size bytes and returns how many; 0 at the end of the data. May
  // throw to report a read error.
  using ByteSource = std::function<size_t(char* buffer, size_t size)>;

  static constexpr size_t DefaultBufferSize = 128;

  explicit LineReader(ByteSource source, size_t bufferSize = DefaultBufferSize);

  // True when no further line can be read: no bytes left, or the next byte is Ctrl-Z.
  bool AtEnd();

  // The next line without its line end; moves past the line end.
  std::string ReadLine();

private:
  bool Fill();

  ByteSource Source;
  std::vector<char> Buffer;
  size_t Position = 0;
  size_t Length = 0;
  bool Finished = false; // the source has no more bytes, or Ctrl-Z was met
};

// A byte source over text held in memory.
LineReader::ByteSource TextSource(std::string_view text);
