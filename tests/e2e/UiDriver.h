// Finds the dialogs and message boxes a program shows, reads them and presses their buttons,
// the way an assistive tool would: through standard window messages, from another process.
// Texts are read in UTF-16 and given in UTF-8.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct DialogView {
  HWND Window = nullptr;
  std::string Title;
  std::string Text;                 // the texts of its static text controls, joined by newlines
  bool HasIcon = false;             // a static control showing an icon
  std::vector<std::string> Buttons; // button captions, in window order
  std::vector<int> ButtonIds;       // their command identifiers (IDOK, ...), in the same order
};

// Waits up to timeoutMs for a visible dialog of the process whose title is title.
std::optional<DialogView> WaitForDialog(DWORD processId, const std::string& title, DWORD timeoutMs);

// True when the process shows a visible dialog with that title now.
bool HasDialog(DWORD processId, const std::string& title);

// Presses the dialog's OK button.
void PressOk(const DialogView& dialog);

// Waits until the dialog is gone from the screen; false on time-out.
bool WaitForDialogClosed(const DialogView& dialog, DWORD timeoutMs);

// The process's top-level window of the given class (visible or not), or null.
HWND FindProcessWindow(DWORD processId, const std::string& className);
