/*
 * Shows a modal message box laid out at run time from an empty dialog template. ShowMessageDialog
 * passes the address of a DialogState on its stack to the dialog; DialogProc receives it with
 * WM_INITDIALOG and hands it to BuildDialog, which has to measure the text before it can place the
 * controls and size the window. The call returns once DialogProc ends the dialog.
 */
#include "Dialogs.h"

#include <windows.h>

#include <algorithm>

#include "Application.h"
#include "Form.h"
#include "Handles.h"
#include "WideText.h"

namespace {

const int Margin = 12; // pixels around the text and the button
const int ButtonWidth = 75;
const int ButtonHeight = 25;
const int TextId = 0xFFFF; // the id dialog boxes give static text

// The references stay valid because the dialog is modal. Font is kept here, not in BuildDialog,
// because WM_SETFONT does not hand the font over: it must live as long as the controls that draw
// with it.
struct DialogState {
  const std::string& Text;
  const std::string& Caption;
  GdiObject Font;
};

GdiObject MessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return GdiObject(CreateFontIndirectW(&metrics.lfMessageFont));
}

// The text's size when word-wrapped to at most half the screen width.
SIZE MeasureText(HWND dialog, HFONT font, const std::string& text) {
  WindowDC dc(dialog);
  SelectedObject selected(dc.Get(), font);
  RECT bounds{0, 0, GetSystemMetrics(SM_CXSCREEN) / 2, 0};
  // DT_CALCRECT draws nothing and writes the size into bounds. DT_NOPREFIX matches the label's
  // SS_NOPREFIX, so an ampersand is measured as it is shown.
  DrawTextW(dc.Get(), Wide(text).c_str(), -1, &bounds,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  return {bounds.right, bounds.bottom};
}

HWND AddControl(HWND dialog, const wchar_t* className, const std::string& text, DWORD style, int id,
                RECT r, HFONT font) {
  HWND control =
      CreateWindowExW(0, className, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, r.left,
                      r.top, r.right - r.left, r.bottom - r.top, dialog,
                      reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

// Lays the dialog out around its text and centres it on the screen.
void BuildDialog(HWND dialog, DialogState& state) {
  state.Font = MessageFont();
  HFONT font = static_cast<HFONT>(state.Font.Get());
  SetWindowTextW(dialog, Wide(state.Caption).c_str());
  SIZE text = MeasureText(dialog, font, state.Text);
  // The height holds three margins: above the text, between text and button, and below the button.
  // A text of 200 by 13 pixels gives a client area of 224 by 74, with the button at left 74, top
  // 37.
  int clientWidth = std::max<int>(text.cx, ButtonWidth) + 2 * Margin;
  int clientHeight = text.cy + ButtonHeight + 3 * Margin;
  AddControl(dialog, L"STATIC", state.Text, SS_LEFT | SS_NOPREFIX, TextId,
             {Margin, Margin, Margin + text.cx, Margin + text.cy}, font);
  int buttonLeft = (clientWidth - ButtonWidth) / 2, buttonTop = text.cy + 2 * Margin;
  HWND ok =
      AddControl(dialog, L"BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK,
                 {buttonLeft, buttonTop, buttonLeft + ButtonWidth, buttonTop + ButtonHeight}, font);
  // The sizes so far are those of the client area; the window must be larger by its caption and
  // frame.
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                     DWORD(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(dialog, nullptr, std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2),
               std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2), width, height,
               SWP_NOZORDER);
  SetFocus(ok);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_INITDIALOG:
    BuildDialog(dialog, *reinterpret_cast<DialogState*>(lParam));
    return FALSE; // focus was set on the button
  case WM_COMMAND:
    // Esc and the caption's close button arrive as IDCANCEL, though no control has that id.
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
      EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    }
    break;
  }
  return FALSE;
}

} // namespace

void ShowMessageDialog(const std::string& text, const std::string& caption) {
  // An in-memory template: no controls (they are laid out at run time), no menu, the standard
  // dialog class, an empty title.
  struct alignas(4) {
    // Windows reads the three words directly after the header; zeros stand for no menu, the
    // standard class and an empty title.
    DLGTEMPLATE Header;
    WORD Menu, WindowClass, Title;
  } dialog{};
  dialog.Header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DialogState state{text, caption, {}};
  HWND owner = Application.MainForm() ? Application.MainForm()->Handle() : nullptr;
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &dialog.Header, owner, DialogProc,
                          reinterpret_cast<LPARAM>(&state));
}
