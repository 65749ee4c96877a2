#include "Application.h"

#include <windows.h>

#include "Form.h"
#include "MessageTexts.h"
#include "WideText.h"

TApplication Application;

void TApplication::CreateForm(std::unique_ptr<TForm> form) {
  if (!Main)
    Main = std::move(form);
}

void TApplication::Run() {
  if (!Main)
    return;
  Main->Show();
  while (!TerminateFlag)
    if (!ProcessMessage())
      WaitMessage();
  Main.reset();
}

bool TApplication::ProcessMessage() {
  MSG message;
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    return false;
  if (message.message == WM_QUIT) {
    TerminateFlag = true;
  } else {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

void TApplication::ProcessMessages() {
  while (ProcessMessage()) {
  }
}

void TApplication::Terminate() { PostQuitMessage(0); }

// Task-modal: every window of the program is disabled while the box is open, yet the box's
// own message loop still delivers timer messages.
void TApplication::HandleException(const std::exception& error) {
  MessageBoxW(nullptr, Wide(WithFullStop(error.what())).c_str(), Wide(Title).c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
