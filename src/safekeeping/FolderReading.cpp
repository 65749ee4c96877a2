/*
 * Turns a file's bytes, already in memory, into its reading.
 */
#include "FolderReading.h"

ProfileReading ReadingOfBytes(const std::string& path, std::string_view bytes, bool readOnly,
                              uint64_t lastWritten) {
  ProfileReading reading;
  reading.Path = path;
  // ReadError keeps its default 0, so even empty bytes count as Readable.
  reading.Present = true;
  reading.ReadOnly = readOnly;
  reading.Facts = FactsOfBytes(bytes);
  reading.LastWritten = lastWritten;
  return reading;
}
