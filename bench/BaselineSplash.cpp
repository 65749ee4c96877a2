// The baseline for the launcher's own costs: the least a Win32 program can do for the same job.
// A borderless 640 x 480 window, centred, painting a solid bitmap; a 2500 ms timer that starts
// TacticalOps.exe beside it with -INI=Halvex.ini through the shell and waits for it in 50 ms
// slices, pumping messages; then it ends.
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

// WinMain sets this before the first paint, WM_PAINT reads it, and it is deleted only once the
// window is gone.
HBITMAP Picture;

std::string OwnFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder(path);
  // Keeps the last backslash so that a file name can be appended directly: "C:\Games\Splash.exe"
  // gives "C:\Games\".
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void Launch(HWND window) {
  // A timer repeats until it is killed, and Pump dispatches messages while this call is still
  // waiting: left running, it would enter Launch again and start a second game.
  KillTimer(window, 1);
  std::string game = OwnFolder() + "TacticalOps.exe";
  SHELLEXECUTEINFOA request{};
  request.cbSize = sizeof request;
  request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
  request.lpVerb = "open";
  request.lpFile = game.c_str();
  request.lpParameters = "-INI=Halvex.ini";
  request.nShow = SW_SHOWNORMAL;
  // The shell can succeed without handing back a process, in which case there is nothing to wait
  // for or close.
  if (ShellExecuteExA(&request) && request.hProcess) {
    while (WaitForSingleObject(request.hProcess, 50) == WAIT_TIMEOUT)
      Pump();
    CloseHandle(request.hProcess);
  }
  // Reached after a failed start too, so the loop in WinMain ends either way.
  PostQuitMessage(0);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_PAINT: {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, Picture);
    BitBlt(dc, 0, 0, 640, 480, source, 0, 0, SRCCOPY);
    // The bitmap has to leave the DC before the DC is deleted; the next paint selects it into a
    // new one.
    SelectObject(source, old);
    DeleteDC(source);
    EndPaint(window, &paint);
    return 0;
  }
  case WM_TIMER: Launch(window); return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HBITMAP SolidBitmap() {
  HDC screen = GetDC(nullptr);
  // Made from the screen's DC because a new memory DC holds a monochrome bitmap, and a bitmap
  // compatible with that would lose the gold.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 640, 480);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 640, 480};
  HBRUSH gold = CreateSolidBrush(RGB(0xc8, 0xa2, 0x3c));
  FillRect(dc, &all, gold);
  DeleteObject(gold);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "BaselineSplash";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(WS_EX_APPWINDOW, "BaselineSplash", "Baseline", WS_POPUP,
                                (GetSystemMetrics(SM_CXSCREEN) - 640) / 2,
                                (GetSystemMetrics(SM_CYSCREEN) - 480) / 2, 640, 480, nullptr,
                                nullptr, instance, nullptr);
  SetTimer(window, 1, 2500, nullptr);
  Picture = SolidBitmap();
  ShowWindow(window, SW_SHOW);
  // Sends WM_PAINT straight to WindowProc instead of waiting for the loop, so Picture must already
  // be set.
  UpdateWindow(window);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  DestroyWindow(window);
  DeleteObject(Picture);
  return 0;
}
