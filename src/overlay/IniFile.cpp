#include "IniFile.h"

#include <windows.h>

#include <string_view>
#include <vector>

#include "Exceptions.h"

namespace {

// Asks the profile service for a list of names, each ended by a zero byte. The service cuts a
// list that does not fit and then reports size - 2: the buffer grows until the whole list fits.
// bufferSize is where to start, and learns the size that was needed.
template <typename Query> void ReadNameList(Query query, TStringList& names, DWORD& bufferSize) {
  std::vector<char> buffer(bufferSize);
  DWORD length;
  while ((length = query(buffer.data(), DWORD(buffer.size()))) >= buffer.size() - 2)
    buffer.assign(buffer.size() * 2, '\0');
  bufferSize = DWORD(buffer.size());
  for (size_t i = 0; i < length;) {
    std::string_view name(buffer.data() + i);
    if (name.empty())
      break;
    names.Add(std::string(name));
    i += name.size() + 1;
  }
}

} // namespace

void TIniFile::ReadSection(const std::string& section, TStringList& keys) const {
  ReadNameList(
      [&](char* buffer, DWORD size) {
        return GetPrivateProfileStringA(section.c_str(), nullptr, nullptr, buffer, size,
                                        Path.c_str());
      },
      keys, KeyListBufferSize);
}

void TIniFile::ReadSections(TStringList& sections) const {
  ReadNameList(
      [&](char* buffer, DWORD size) {
        return GetPrivateProfileSectionNamesA(buffer, size, Path.c_str());
      },
      sections, SectionListBufferSize);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  std::vector<char> buffer(FirstBufferSize);
  DWORD length;
  while ((length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(),
                                            buffer.data(), DWORD(buffer.size()), Path.c_str())) ==
         buffer.size() - 1)
    buffer.assign(buffer.size() * 2, '\0');
  return std::string(buffer.data(), length);
}

TIniFile::~TIniFile() { WritePrivateProfileStringA(nullptr, nullptr, nullptr, Path.c_str()); }

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
  TStringList names;
  names.CaseSensitive = false;
  ReadSection(section, names);
  return names.IndexOf(key) >= 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), Path.c_str()))
    throw EIniFileException(IniWriteErrorText(Path));
}
