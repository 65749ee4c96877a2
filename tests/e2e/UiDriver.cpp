/*
 * Searches another process's windows by owner, class and title, and turns a dialog's child
 * controls into a DialogView. Every search runs EnumWindows with a callback that fills a Search
 * passed through its LPARAM; the controls are read the same way, with EnumChildWindows filling the
 * view. Nothing is kept between calls: pressing OK and waiting for the close work from the window
 * handle in the view.
 */
#include "UiDriver.h"

#include <iterator>

#include "WideText.h"

namespace {

std::string ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, int(std::size(name)));
  return Utf8(name);
}

std::string TextOf(HWND window) {
  wchar_t text[4096] = {};
  GetWindowTextW(window, text, int(std::size(text)));
  return Utf8(text);
}

struct Search {
  DWORD ProcessId;
  std::string ClassName;
  std::string Title;
  bool VisibleOnly;
  HWND Found = nullptr;
};

// Returning TRUE goes on to the next window and FALSE ends the enumeration, so the first match is
// kept.
BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search.ProcessId || ClassOf(window) != search.ClassName)
    return TRUE;
  if (search.VisibleOnly && !IsWindowVisible(window))
    return TRUE;
  // An empty title matches any window of the class; FindProcessWindow relies on this.
  if (!search.Title.empty() && TextOf(window) != search.Title)
    return TRUE;
  search.Found = window;
  return FALSE;
}

HWND FindWindowOf(DWORD processId, const std::string& className, const std::string& title,
                  bool visibleOnly) {
  Search search{processId, className, title, visibleOnly};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

BOOL CALLBACK ReadControl(HWND control, LPARAM data) {
  auto& view = *reinterpret_cast<DialogView*>(data);
  std::string className = ClassOf(control);
  LONG style = LONG(GetWindowLongPtrW(control, GWL_STYLE));
  // The static control's type is a number in the low style bits, not a flag, so it is masked out
  // and compared whole.
  if (className == "Static" && (style & SS_TYPEMASK) == SS_ICON) {
    view.HasIcon = view.HasIcon || SendMessageW(control, STM_GETICON, 0, 0) != 0;
  } else if (className == "Static") {
    std::string text = TextOf(control);
    if (!text.empty())
      view.Text += (view.Text.empty() ? "" : "\n") + text;
  } else if (className == "Button") {
    view.Buttons.push_back(TextOf(control));
    view.ButtonIds.push_back(GetDlgCtrlID(control));
  }
  return TRUE;
}

} // namespace

bool HasDialog(DWORD processId, const std::string& title) {
  return FindWindowOf(processId, "#32770", title, true) != nullptr;
}

std::optional<DialogView> WaitForDialog(DWORD processId, const std::string& title,
                                        DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    if (HWND window = FindWindowOf(processId, "#32770", title, true)) {
      Sleep(100); // let the dialog finish laying out its controls
      DialogView view;
      view.Window = window;
      view.Title = TextOf(window);
      EnumChildWindows(window, ReadControl, reinterpret_cast<LPARAM>(&view));
      return view;
    }
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32.
    if (GetTickCount() - start > timeoutMs)
      return std::nullopt;
    Sleep(20);
  }
}

void PressOk(const DialogView& dialog) {
  // Posted, not sent, so the caller does not wait while the dialog handles the press.
  PostMessageW(dialog.Window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

bool WaitForDialogClosed(const DialogView& dialog, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  // A dialog that is hidden but not yet destroyed counts as closed too.
  while (IsWindow(dialog.Window) && IsWindowVisible(dialog.Window)) {
    if (GetTickCount() - start > timeoutMs)
      return false;
    Sleep(10);
  }
  return true;
}

HWND FindProcessWindow(DWORD processId, const std::string& className) {
  return FindWindowOf(processId, className, "", false);
}
