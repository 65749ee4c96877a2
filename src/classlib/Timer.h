// A countdown timer with a hidden window of its own. While it is enabled, has a non-zero
// interval and has a handler, it holds one system timer on that window.
#pragma once

#include <windows.h>

#include <functional>

class TTimer {
public:
  TTimer();
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  void SetEnabled(bool enabled);
  void SetInterval(unsigned milliseconds);
  void SetOnTimer(std::function<void(TTimer* sender)> handler);

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void UpdateTimer();

  HWND Window = nullptr;
  bool Enabled = true;
  unsigned Interval = 1000;
  std::function<void(TTimer* sender)> OnTimer;
};
