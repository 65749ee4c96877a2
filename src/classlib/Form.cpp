/*
 * Creates a borderless window from a description, scales it to the display, paints its controls
 * and handles its messages. The constructor hands the form's own address to CreateWindowExW;
 * WindowProc stores it with the window on WM_NCCREATE and from then on sends messages through
 * RunEvent to HandleMessage. InsertControl collects the controls that OnPaint later draws. Closing
 * the main form only posts the quit message, so its window lives on until the form is destroyed.
 */
#include "Form.h"

#include <algorithm>
#include <cstdlib>

#include "Application.h"
#include "WideText.h"

namespace {

const wchar_t* const FormClassName = L"THalvexForm";
const int SnapDistance = 10; // pixels from a screen edge within which a moved form snaps to it

void RegisterFormClass(WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // A class name can be registered once per module, so a second form finds the class already
  // there.
  if (GetClassInfoExW(instance, FormClassName, &windowClass))
    return;
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, L"MAINICON");
  windowClass.hIconSm = windowClass.hIcon;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
  windowClass.lpszClassName = FormClassName;
  RegisterClassExW(&windowClass);
}

int ScreenPixelsPerInch() {
  WindowDC screen(nullptr);
  return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

int FontTextHeight(const TFontDescription& font, int designedPixelsPerInch) {
  WindowDC screen(nullptr);
  // A Height of -11 designed at 96 pixels per inch becomes -14 on a display of 120, as MulDiv
  // rounds to the nearest whole number.
  int height = MulDiv(font.Height, GetDeviceCaps(screen.Get(), LOGPIXELSY), designedPixelsPerInch);
  GdiObject handle(CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                               Wide(font.Name).c_str()));
  // Declared after the font's handle and so destroyed before it: a font must not be deleted while
  // it is selected into a device context.
  SelectedObject selected(screen.Get(), handle.Get());
  SIZE extent{};
  GetTextExtentPoint32W(screen.Get(), L"0", 1, &extent);
  return extent.cy;
}

// The font is measured only on a display whose pixels per inch differ from the designed ones.
ScaleRatio ScaleFor(const TFormDescription& description) {
  int screen = ScreenPixelsPerInch();
  if (screen == description.PixelsPerInch)
    return {};
  return FormScale(screen, description.PixelsPerInch,
                   FontTextHeight(description.Font, description.PixelsPerInch),
                   description.TextHeight);
}

} // namespace

// Messages reach HandleMessage while CreateWindowExW is still running, so the members it uses have
// to be initialised before the body starts.
TForm::TForm(const TFormDescription& description)
    : Description(description), Scale(ScaleFor(description)) {
  RegisterFormClass(WindowProc);
  // The form stays hidden until Show(); a borderless popup's window size is its client size.
  // WindowProc records the handle in WindowHandle as the window is created.
  CreateWindowExW(WS_EX_APPWINDOW, FormClassName, Wide(Description.Caption).c_str(),
                  WS_POPUP | WS_CLIPCHILDREN, Description.Left, Description.Top,
                  Scale.Apply(Description.ClientWidth), Scale.Apply(Description.ClientHeight),
                  nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

// DestroyWindow sends its last messages to this object, which is still usable here. WM_NCDESTROY
// clears WindowHandle, so a window that is already gone is not destroyed twice.
TForm::~TForm() {
  if (WindowHandle)
    DestroyWindow(WindowHandle);
}

// Keeps only the control's address, so the control must stay alive and in place while the form can
// paint. Controls paint in the order they were added, later ones on top. Auto-sizing takes the
// furthest right and bottom edges: controls ending at 200, 100 and 150, 120 give 200 by 120.
void TForm::InsertControl(TGraphicControl& control, RECT designed) {
  control.Bounds = {Scale.Apply(designed.left), Scale.Apply(designed.top),
                    Scale.Apply(designed.right), Scale.Apply(designed.bottom)};
  Controls.push_back(&control);
  if (!Description.AutoSize)
    return;
  LONG width = 0, height = 0;
  for (const TGraphicControl* each : Controls) {
    width = std::max(width, each->Bounds.right);
    height = std::max(height, each->Bounds.bottom);
  }
  SetClientSize(width, height);
}

void TForm::SetClientSize(int width, int height) {
  SetWindowPos(Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The show event comes first, so a size it changes is the one that gets centred. RunEvent stops
// its exceptions, so the form appears even after an error.
void TForm::Show() {
  if (OnShow)
    Application.RunEvent([this] { OnShow(this); });
  PlaceOnScreen();
  ShowWindow(Handle(), SW_SHOW);
  UpdateWindow(Handle()); // the picture is on screen before any timer message is taken
}

// Centred on the primary screen: integer halves of the free space, never off the top left.
void TForm::PlaceOnScreen() {
  if (Description.Position != TPosition::poScreenCenter)
    return;
  RECT bounds;
  GetWindowRect(Handle(), &bounds);
  int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
  int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
  SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Close() {
  if (Application.MainForm() == this)
    Application.Terminate();
  else
    ShowWindow(Handle(), SW_HIDE);
}

LRESULT CALLBACK TForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The first message to carry the form's address. Until it has been stored, messages get the
  // default handling below.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* created = static_cast<TForm*>(create->lpCreateParams);
    created->WindowHandle = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form)
    return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  // No C++ exception may pass back through Windows; when a handler throws, result stays 0.
  Application.RunEvent([&] { result = form->HandleMessage(window, message, wParam, lParam); });
  return result;
}

LRESULT TForm::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_PAINT: OnPaint(); return 0;
  case WM_ERASEBKGND: return 1; // painted in full by OnPaint
  // Not passed on, because the default handling of WM_CLOSE would destroy the window at once.
  case WM_CLOSE: Close(); return 0;
  case WM_WINDOWPOSCHANGING: SnapToScreen(*reinterpret_cast<WINDOWPOS*>(lParam)); break;
  // The last message a window gets: both links between window and form are cut, so neither is used
  // after this.
  case WM_NCDESTROY:
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    WindowHandle = nullptr;
    break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void TForm::OnPaint() {
  PaintDC dc(Handle());
  RECT client;
  GetClientRect(Handle(), &client);
  FillRect(dc.Get(), &client, GetSysColorBrush(Description.Color));
  for (TGraphicControl* control : Controls)
    control->Paint(dc.Get());
}

// Only a form on screen snaps: placing it before it is shown follows its position rule exactly.
void TForm::SnapToScreen(WINDOWPOS& position) const {
  if (!Description.ScreenSnap || (position.flags & SWP_NOMOVE) || !IsWindowVisible(Handle()))
    return;
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // Moves an edge less than SnapDistance away, on either side, and tries the low edge first. In an
  // area from 0 to 1920, a form 400 wide goes from 7 to 0 and from 1515 to 1520; at exactly 10 it
  // stays.
  auto snap = [](int& edge, int size, int low, int high) {
    if (std::abs(edge - low) < SnapDistance)
      edge = low;
    else if (std::abs(edge + size - high) < SnapDistance)
      edge = high - size;
  };
  RECT now;
  GetWindowRect(Handle(), &now);
  // With SWP_NOSIZE the cx and cy of the message do not count, so the window's present size is
  // used.
  bool keepsSize = position.flags & SWP_NOSIZE;
  snap(position.x, keepsSize ? now.right - now.left : position.cx, area.left, area.right);
  snap(position.y, keepsSize ? now.bottom - now.top : position.cy, area.top, area.bottom);
}
