// The settings list file, opened for reading (others may read it meanwhile, not write it) and
// read line by line through a 128-byte buffer. Failures raise EInOutError with the system's
// error code.
#pragma once

#include <string>

#include "Handles.h"
#include "LineReader.h"

class TSettingsFile {
public:
  explicit TSettingsFile(const std::string& path);
  TSettingsFile(const TSettingsFile&) = delete; // the reader refers back to this object
  TSettingsFile& operator=(const TSettingsFile&) = delete;

  bool AtEnd() { return Reader.AtEnd(); }
  std::string ReadLine() { return Reader.ReadLine(); }

  // Closes the file, raising when the system reports a failure. A file not closed this way
  // is closed when the object goes away.
  void Close();

private:
  KernelHandle File;
  LineReader Reader;
};
