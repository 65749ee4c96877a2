// A profile file (INI), read and written through the system's profile service. The object
// holds only the path: nothing is cached, every call goes to the service.
#pragma once

#include <string>

class TIniFile {
public:
  explicit TIniFile(std::string path) : Path(std::move(path)) {}
  // Flushes whatever the profile service still holds for the file.
  ~TIniFile();
  TIniFile(const TIniFile &) = delete;
  TIniFile &operator=(const TIniFile &) = delete;

  const std::string &FileName() const { return Path; }

  // True when the section has an entry for the key, ignoring case. A file or section that
  // cannot be read has no keys.
  bool ValueExists(const std::string &section, const std::string &key) const;

  // Sets the key's value (an empty value stays an entry with nothing after "="). Raises
  // EIniFileException naming the file when the write fails.
  void WriteString(const std::string &section, const std::string &key, const std::string &value);

private:
  std::string Path;
};
