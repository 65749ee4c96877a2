#include "IniFile.h"

#include <windows.h>

#include <string_view>
#include <vector>

#include "Exceptions.h"
#include "StringList.h"

namespace {

const DWORD KeyListBufferSize = 16384;

// All key names of the section, in file order. The service cuts the list at the buffer's end
// and then reports size - 2; the buffer grows until the whole list fits.
void ReadKeyNames(const std::string &path, const std::string &section, TStringList &names) {
  std::vector<char> buffer(KeyListBufferSize);
  DWORD length;
  for (;;) {
    length = GetPrivateProfileStringA(section.c_str(), nullptr, nullptr, buffer.data(),
                                      DWORD(buffer.size()), path.c_str());
    if (length < buffer.size() - 2)
      break;
    buffer.assign(buffer.size() * 2, '\0');
  }
  for (size_t i = 0; i < length;) {
    std::string_view name(buffer.data() + i);
    if (name.empty())
      break;
    names.Add(std::string(name));
    i += name.size() + 1;
  }
}

} // namespace

TIniFile::~TIniFile() { WritePrivateProfileStringA(nullptr, nullptr, nullptr, Path.c_str()); }

bool TIniFile::ValueExists(const std::string &section, const std::string &key) const {
  TStringList names;
  names.CaseSensitive = false;
  ReadKeyNames(Path, section, names);
  return names.IndexOf(key) >= 0;
}

void TIniFile::WriteString(const std::string &section, const std::string &key,
                           const std::string &value) {
  if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), Path.c_str()))
    throw EIniFileException(IniWriteErrorText(Path));
}
