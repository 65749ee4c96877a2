// A stand-in for every program the runner script calls, for the script's own test. Each run
// adds a line to the file HALVEX_STEPS: its own file name and its arguments. The program named
// in HALVEX_CRASHES exits with the code in HALVEX_EXIT_CODE (0xC0000005, as a program killed by
// an access violation; or -1); every other one succeeds as the real program would: 0, or 1 for
// the checker on a folder (the example list skips a line on purpose). As PackageTool's "unzip",
// it puts itself into the folder as the zip's checker, with the example list beside it.
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

std::wstring Environment(const wchar_t* name) {
  wchar_t value[1024] = {};
  DWORD length = GetEnvironmentVariableW(name, value, 1024);
  return length > 0 && length < 1024 ? value : L"";
}

std::wstring OwnName(std::wstring& path) {
  wchar_t own[MAX_PATH * 4] = {};
  GetModuleFileNameW(nullptr, own, MAX_PATH * 4);
  path = own;
  return path.substr(path.find_last_of(L"\\/") + 1);
}

void Note(const std::wstring& line) {
  std::wstring log = Environment(L"HALVEX_STEPS");
  HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return;
  std::string bytes;
  for (wchar_t c : line + L"\r\n")
    bytes += c < 0x80 ? char(c) : '?';
  DWORD written = 0;
  WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring path, name = OwnName(path), arguments;
  for (int i = 1; i < argc; ++i)
    arguments += L" " + std::wstring(argv[i]);
  Note(name + arguments);
  if (_wcsicmp(name.c_str(), Environment(L"HALVEX_CRASHES").c_str()) == 0) {
    std::wstring code = Environment(L"HALVEX_EXIT_CODE");
    ExitProcess(UINT(std::wcstoul(code.c_str(), nullptr, 0)));
  }
  if (_wcsicmp(name.c_str(), L"PackageTool.exe") == 0 && argc == 4 &&
      std::wstring(argv[1]) == L"unzip") {
    std::wstring folder = argv[3];
    CopyFileW(path.c_str(), (folder + L"\\HalvexCheck.exe").c_str(), FALSE);
    CloseHandle(CreateFileW((folder + L"\\Halvex.settings.example").c_str(), GENERIC_WRITE, 0,
                            nullptr, CREATE_ALWAYS, 0, nullptr));
  }
  bool checkerOnAFolder = _wcsicmp(name.c_str(), L"HalvexCheck.exe") == 0 && argc == 2 &&
                          std::wstring(argv[1]) != L"--version";
  return checkerOnAFolder ? 1 : 0;
}
