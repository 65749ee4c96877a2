/*
 * Turns the WM_TIMER messages of a message-only window into calls of a handler. Each setter stores
 * its value and then runs UpdateTimer, which alone starts the system timer, so the setters may be
 * called in any order. Ticks arrive only while the creating thread dispatches messages.
 */
#include "Timer.h"

#include "Application.h"
#include "Exceptions.h"

namespace {

const wchar_t* const TimerClassName = L"THalvexTimerWindow";
const UINT_PTR TimerId = 1;

} // namespace

TTimer::TTimer() {
  WNDCLASSEXW windowClass{};
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!GetClassInfoExW(instance, TimerClassName, &windowClass)) {
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = TimerClassName;
    RegisterClassExW(&windowClass);
  }
  Window = CreateWindowExW(0, TimerClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                           nullptr);
  // Messages sent during creation come before this pointer is set; WindowProc finds null for them
  // and takes the default path.
  SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TTimer::~TTimer() {
  KillTimer(Window, TimerId);
  DestroyWindow(Window);
}

void TTimer::SetEnabled(bool enabled) {
  Enabled = enabled;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned milliseconds) {
  Interval = milliseconds;
  UpdateTimer();
}

void TTimer::SetOnTimer(std::function<void(TTimer* sender)> handler) {
  OnTimer = std::move(handler);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  // Stopping first means that a disabled timer, a zero interval or an empty handler leaves nothing
  // running.
  KillTimer(Window, TimerId);
  if (Enabled && Interval != 0 && OnTimer && !SetTimer(Window, TimerId, Interval, nullptr))
    throw Exception("Nicht genügend Timer verfügbar");
}

LRESULT CALLBACK TTimer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_TIMER && timer && timer->OnTimer) {
    Application.RunEvent([timer] { timer->OnTimer(timer); });
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
