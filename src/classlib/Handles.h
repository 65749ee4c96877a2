// Move-only owners for Windows handles, so that every path, errors included, releases them.
#pragma once

#include <windows.h>

#include <utility>

// Owns a handle and releases it with Release(handle) unless it is one of the two "none" values
// (zero, or the invalid-handle value kernel calls return).
template <typename H, auto Release> class UniqueHandle {
public:
  UniqueHandle() = default;
  explicit UniqueHandle(H handle) : Handle(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : Handle(std::exchange(other.Handle, H{})) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other)
      Reset(std::exchange(other.Handle, H{}));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { Reset(); }

  H Get() const { return Handle; }
  bool Valid() const { return Handle != H{} && Handle != H(INVALID_HANDLE_VALUE); }
  explicit operator bool() const { return Valid(); }

  // Hands the handle over without releasing it.
  H Detach() { return std::exchange(Handle, H{}); }

  void Reset(H handle = H{}) {
    if (Valid())
      Release(Handle);
    Handle = handle;
  }

private:
  H Handle{};
};

inline void CloseKernelHandle(HANDLE h) { CloseHandle(h); }
inline void DeleteGdiObject(HGDIOBJ h) { DeleteObject(h); }
inline void DeleteMemoryDC(HDC h) { DeleteDC(h); }

using KernelHandle = UniqueHandle<HANDLE, CloseKernelHandle>;
using GdiObject = UniqueHandle<HGDIOBJ, DeleteGdiObject>;
using MemoryDC = UniqueHandle<HDC, DeleteMemoryDC>;

// A window's device context from GetDC, given back with ReleaseDC (a null window: the screen).
class WindowDC {
public:
  explicit WindowDC(HWND window) : Window(window), DC(GetDC(window)) {}
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC() {
    if (DC)
      ReleaseDC(Window, DC);
  }
  HDC Get() const { return DC; }

private:
  HWND Window;
  HDC DC;
};

// BeginPaint/EndPaint around one paint message, so the window is validated even when painting
// fails.
class PaintDC {
public:
  explicit PaintDC(HWND window) : Window(window), DC(BeginPaint(window, &Paint)) {}
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  ~PaintDC() { EndPaint(Window, &Paint); }
  HDC Get() const { return DC; }

private:
  HWND Window;
  PAINTSTRUCT Paint{};
  HDC DC;
};

// Selects an object into a device context and restores the previous one when done.
class SelectedObject {
public:
  SelectedObject(HDC dc, HGDIOBJ object) : DC(dc), Previous(SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() { SelectObject(DC, Previous); }

private:
  HDC DC;
  HGDIOBJ Previous;
};

// A palette selected into a device context (and realised), restored when done.
class SelectedPalette {
public:
  SelectedPalette(HDC dc, HPALETTE palette) : DC(dc), Previous(SelectPalette(dc, palette, FALSE)) {
    RealizePalette(dc);
  }
  SelectedPalette(const SelectedPalette&) = delete;
  SelectedPalette& operator=(const SelectedPalette&) = delete;
  ~SelectedPalette() { SelectPalette(DC, Previous, FALSE); }

private:
  HDC DC;
  HPALETTE Previous;
};
