/*
 * Rewrites a profile as ordered by standin-save.txt in the given folder; without that file nothing
 * is written. SaveLikeTheEngine reads the order, decodes the starting text into lines, sets each
 * entry in turn, joins and encodes the lines, cuts the bytes as ordered and writes them over the
 * profile. The starting text must be read before the final open, which empties the file.
 */
#include "StandinSave.h"

#include <windows.h>

#include <sstream>
#include <vector>

#include "Handles.h"
#include "PowerCut.h"
#include "WideText.h"

// Used when the file to start from cannot be opened; one that opens but is empty counts as found
// and starts from no lines.
const char* const StandinDefaultProfile =
    "[URL]\r\nPort=7777\r\n[Engine.Engine]\r\nGameRenderDevice=D3DDrv.D3DRenderDevice\r\n";

namespace {

struct SaveOrder {
  // Parallel lists: the same index in all three belongs to one entry.
  std::vector<std::wstring> Entries[3]; // sections, keys, values
  bool Utf16 = false;
  bool FromStart = false;
  std::string Cut;
};

std::string ReadBytes(const std::string& path, bool& found) {
  KernelHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr));
  found = bool(file);
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (file && ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
    bytes.append(buffer, read);
  return bytes;
}

SaveOrder ReadOrder(const std::string& folder, bool& found) {
  std::istringstream lines(ReadBytes(folder + "standin-save.txt", found));
  SaveOrder order;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line == "encoding=utf16")
      order.Utf16 = true;
    else if (line == "from=start")
      order.FromStart = true;
    else if (line.rfind("cut=", 0) == 0)
      order.Cut = line.substr(4);
    else if (line.rfind("entry=", 0) == 0) {
      // The value is whatever follows the second bar, further bars included: URL|Port|7|8 gives
      // URL, Port and 7|8. Missing fields come out empty, so the three lists stay equally long.
      std::string rest = line.substr(6);
      for (int field = 0; field < 3; ++field) {
        size_t bar = field < 2 ? rest.find('|') : std::string::npos;
        order.Entries[field].push_back(Wide(rest.substr(0, bar)));
        rest = bar == std::string::npos ? "" : rest.substr(bar + 1);
      }
    }
  }
  return order;
}

// The profile's text as the engine reads it: UTF-16 LE with a mark, or ANSI.
std::wstring Decode(const std::string& bytes) {
  // Dividing by 2 drops an odd last byte, which a file cut short may have.
  if (bytes.rfind("\xFF\xFE", 0) == 0)
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
  return WideFromAnsi(bytes);
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  // Compares by code unit, ignoring case, whatever the user's locale.
  return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) ==
         CSTR_EQUAL;
}

// Sets the key's value in its section, adding either where missing.
void SetEntry(std::vector<std::wstring>& lines, const std::wstring& section,
              const std::wstring& key, const std::wstring& value) {
  size_t at = 0;
  while (at < lines.size() && !SameName(lines[at], L"[" + section + L"]"))
    ++at;
  if (at == lines.size()) {
    lines.push_back(L"[" + section + L"]");
    lines.push_back(key + L"=" + value);
    return;
  }
  size_t end = at + 1;
  // Stops at the next section header, so a key of the same name in a later section is not touched.
  for (; end < lines.size() && (lines[end].empty() || lines[end][0] != L'['); ++end)
    if (size_t equals = lines[end].find(L'=');
        equals != std::wstring::npos && SameName(lines[end].substr(0, equals), key)) {
      lines[end] = key + L"=" + value;
      return;
    }
  // A new key goes right before the next header, or at the end of the text.
  lines.insert(lines.begin() + long(end), key + L"=" + value);
}

std::string Encode(const std::wstring& text, bool utf16) {
  // A character above 0xFF forces UTF-16 even when the order does not ask for it.
  for (wchar_t c : text)
    utf16 = utf16 || c > 0xFF;
  if (!utf16)
    return AnsiFromWide(text);
  return "\xFF\xFE" + std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

} // namespace

void SaveLikeTheEngine(const std::string& folder, const std::string& profile) {
  bool found = false;
  SaveOrder order = ReadOrder(folder, found);
  if (!found)
    return;
  std::string bytes = ReadBytes(order.FromStart ? folder + "standin-seen.ini" : profile, found);
  std::wstring text = Decode(found ? bytes : std::string(StandinDefaultProfile));
  std::vector<std::wstring> lines;
  std::wistringstream split(text);
  for (std::wstring line; std::getline(split, line);)
    lines.push_back(!line.empty() && line.back() == L'\r' ? line.substr(0, line.size() - 1) : line);
  for (size_t i = 0; i < order.Entries[0].size(); ++i)
    SetEntry(lines, order.Entries[0][i], order.Entries[1][i], order.Entries[2][i]);
  std::wstring saved;
  for (const std::wstring& line : lines)
    saved += line + L"\r\n";
  // The cut works on the encoded bytes, mark included, so its offsets count bytes, not characters.
  // An order without a cut= line leaves them whole.
  std::string out = CutShort(Encode(saved, order.Utf16), order.Cut);
  KernelHandle file(CreateFileW(Wide(profile).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  if (file)
    WriteFile(file.Get(), out.data(), DWORD(out.size()), &written, nullptr);
}
