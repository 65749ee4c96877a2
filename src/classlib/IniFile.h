// A profile file (INI), read and written through the system's profile service. The object
// holds the path (UTF-8) and buffer sizes, never content: every call goes to the service.
// Sections, keys and values are text of the ANSI code page, as the file holds them.
#pragma once

#include <string>

#include "StringList.h"

class TIniFile {
public:
  explicit TIniFile(std::string path) : Path(path), Shown(std::move(path)) {}
  // A file that messages name as shown: one built aside under a temporary name, for the file
  // whose place it takes.
  TIniFile(std::string path, std::string shown) : Path(std::move(path)), Shown(std::move(shown)) {}
  // Flushes whatever the profile service still holds for the file.
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const std::string& FileName() const { return Path; }

  // True when the section has an entry for the key, ignoring case. A file or section that
  // cannot be read has no keys.
  bool ValueExists(const std::string& section, const std::string& key) const;

  // The section's key names in file order (none when the file or section cannot be read).
  void ReadSection(const std::string& section, TStringList& keys) const;
  // All section names in file order.
  void ReadSections(TStringList& sections) const;
  // The key's value, or defaultValue when the key is absent.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;

  // Sets the key's value (an empty value stays an entry with nothing after "="). Raises
  // EIniFileException naming the file as shown when the write fails.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);

private:
  std::string Path;
  std::string Shown;
  // Where reading a name list starts: 16,384 bytes, grown to what a longer list needed, so that
  // the next section of similar size is read in one call. No profile content is kept.
  static constexpr unsigned long FirstBufferSize = 16384;
  mutable unsigned long KeyListBufferSize = FirstBufferSize;
  mutable unsigned long SectionListBufferSize = FirstBufferSize;
};
