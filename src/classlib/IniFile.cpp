#include "IniFile.h"

#include <windows.h>

#include <string_view>
#include <vector>

#include "Exceptions.h"
#include "FileSystem.h"
#include "WideText.h"

// The profile service is reached through its "W" functions: the path may hold any letter, while
// sections, keys and values stay text of the ANSI code page, converted at each call. For a file
// without a UTF-16 byte order mark the service converts with that same code page, so the file
// receives the very bytes the text holds.

namespace {

// Asks the profile service for a list of names, each ended by a zero character. The service
// cuts a list that does not fit and then reports size - 2: the buffer grows until the whole list
// fits. bufferSize is where to start, and learns the size that was needed.
template <typename Query> void ReadNameList(Query query, TStringList& names, DWORD& bufferSize) {
  std::vector<wchar_t> buffer(bufferSize);
  DWORD length;
  while ((length = query(buffer.data(), DWORD(buffer.size()))) >= buffer.size() - 2)
    buffer.assign(buffer.size() * 2, L'\0');
  bufferSize = DWORD(buffer.size());
  // One conversion for the whole list: the names keep their zero separators.
  std::string list = AnsiFromWide(std::wstring_view(buffer.data(), length));
  for (size_t i = 0; i < list.size();) {
    std::string_view name(list.data() + i);
    if (name.empty())
      break;
    names.Add(std::string(name));
    i += name.size() + 1;
  }
}

} // namespace

void TIniFile::ReadSection(const std::string& section, TStringList& keys) const {
  ReadNameList(
      [&](wchar_t* buffer, DWORD size) {
        return TheFileSystem().ReadProfile(WideFromAnsi(section).c_str(), nullptr, nullptr, buffer,
                                           size, Wide(Path).c_str());
      },
      keys, KeyListBufferSize);
}

void TIniFile::ReadSections(TStringList& sections) const {
  ReadNameList(
      [&](wchar_t* buffer, DWORD size) {
        return TheFileSystem().ReadSectionNames(buffer, size, Wide(Path).c_str());
      },
      sections, SectionListBufferSize);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  std::wstring wideSection = WideFromAnsi(section), wideKey = WideFromAnsi(key),
               wideDefault = WideFromAnsi(defaultValue), widePath = Wide(Path);
  std::vector<wchar_t> buffer(FirstBufferSize);
  DWORD length;
  while ((length = TheFileSystem().ReadProfile(
              wideSection.c_str(), wideKey.c_str(), wideDefault.c_str(), buffer.data(),
              DWORD(buffer.size()), widePath.c_str())) == buffer.size() - 1)
    buffer.assign(buffer.size() * 2, L'\0');
  return AnsiFromWide(std::wstring_view(buffer.data(), length));
}

TIniFile::~TIniFile() {
  TheFileSystem().WriteProfile(nullptr, nullptr, nullptr, Wide(Path).c_str());
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
  TStringList names;
  names.CaseSensitive = false;
  ReadSection(section, names);
  return names.IndexOf(key) >= 0;
}

// A write that another program's brief hold refuses (a scanner opening the new file) is tried
// again; a read-only file's refusal lasts, and ends the list at once.
void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  std::wstring wideSection = WideFromAnsi(section), wideKey = WideFromAnsi(key),
               wideValue = WideFromAnsi(value), widePath = Wide(Path);
  auto write = [&] {
    return TheFileSystem().WriteProfile(wideSection.c_str(), wideKey.c_str(), wideValue.c_str(),
                                        widePath.c_str());
  };
  auto mayPass = [&](DWORD error) {
    DWORD attributes = GetFileAttributesW(widePath.c_str());
    bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    return PassesByItself(error) && !readOnly;
  };
  if (!TriedWhileHeld(write, mayPass))
    throw EIniFileException(IniWriteErrorText(Shown), GetLastError());
}
