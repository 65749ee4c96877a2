// The settings list file, opened for reading (others may read it meanwhile, not write it) and
// read line by line through a 128-byte buffer. Failures raise EInOutError with the system's
// error code.
//
// A list without a byte order mark is text of the ANSI code page and is read as it is, byte for
// byte. A list that begins with the mark of UTF-8 or UTF-16 (as Notepad saves "UTF-8 with BOM"
// and "Unicode") is read whole and converted to the ANSI code page first, so that its lines reach
// the merge as the same ANSI text a list saved as ANSI gives; characters the code page lacks
// become what the system's conversion makes of them.
#pragma once

#include <string>
#include <string_view>

#include "ByteOrderMark.h"
#include "Handles.h"
#include "LineReader.h"

class TSettingsFile {
public:
  explicit TSettingsFile(const std::string& path);
  TSettingsFile(const TSettingsFile&) = delete; // the reader refers back to this object
  TSettingsFile& operator=(const TSettingsFile&) = delete;

  TextEncoding Encoding() const { return Kind; }

  bool AtEnd() { return Reader.AtEnd(); }
  std::string ReadLine() { return Reader.ReadLine(); }

  // Closes the file, raising when the system reports a failure. A file not closed this way
  // is closed when the object goes away.
  void Close();

private:
  size_t ReadBytes(char* buffer, size_t size);

  KernelHandle File;
  TextEncoding Kind = TextEncoding::Ansi;
  std::string Pending; // bytes read ahead of the reader: the start, or the whole converted text
  size_t PendingUsed = 0;
  LineReader Reader;
};

// The text of a file's bytes that begin with a byte order mark, in UTF-16 (without the mark).
// Windows only.
std::wstring MarkedText(std::string_view bytes, TextEncoding encoding);
