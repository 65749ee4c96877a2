// Starts a splash program and reports how long after its process was created its window first
// shows painted pixels: it watches the screen at (320, 120) inside the window, a point that is
// gold in both the launcher's splash and the baseline's, until it is no longer the black of the
// empty screen. The program is then ended.
//   FirstPaintProbe <program> <runs>: prints one time in milliseconds per run
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

unsigned long long Now() {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  return (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

struct Search {
  DWORD ProcessId;
  HWND Found;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  RECT r;
  if (owner == search.ProcessId && IsWindowVisible(window) && GetWindowRect(window, &r) &&
      r.right - r.left == 640) {
    search.Found = window;
    return FALSE;
  }
  return TRUE;
}

double MeasureOnce(const std::string& program) {
  std::string folder = program.substr(0, program.find_last_of('\\') + 1);
  std::string commandLine = "\"" + program + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process))
    return -1;
  double result = -1;
  HDC screen = GetDC(nullptr);
  for (DWORD start = GetTickCount(); GetTickCount() - start < 10000;) {
    Search search{process.dwProcessId, nullptr};
    EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
    RECT r;
    if (search.Found && GetWindowRect(search.Found, &r) &&
        (GetPixel(screen, r.left + 320, r.top + 120) & 0xffffff) != 0) {
      FILETIME created, exited, kernel, user;
      GetProcessTimes(process.hProcess, &created, &exited, &kernel, &user);
      unsigned long long creation =
          (static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
      result = double(Now() - creation) / 10000.0;
      break;
    }
    Sleep(1);
  }
  ReleaseDC(nullptr, screen);
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  Sleep(300); // let the screen clear before the next run
  return result;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: FirstPaintProbe <program> <runs>\n");
    return 2;
  }
  for (int i = 0; i < std::atoi(argv[2]); ++i)
    std::printf("%.1f\n", MeasureOnce(argv[1]));
  return 0;
}
