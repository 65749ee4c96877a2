/*
 * Runs the message loop: Run shows the main form, then handles messages until a quit message sets
 * the terminate flag, sleeping while the queue is empty. CreateForm has to come before Run, which
 * otherwise returns at once.
 */
#include "Application.h"

#include <windows.h>

#include "Form.h"
#include "MessageTexts.h"
#include "WideText.h"

TApplication Application;

void TApplication::CreateForm(std::unique_ptr<TForm> form) {
  // A later form is not kept; it is destroyed along with the parameter.
  if (!Main)
    Main = std::move(form);
}

void TApplication::Run() {
  if (!Main)
    return;
  Main->Show();
  // Tested before each message, so a quit taken by ProcessMessages inside an event handler ends
  // this loop too.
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

namespace {

// Task-modal: every window of the program is disabled while the box is open, yet the box's
// own message loop still delivers timer messages.
void ShowBox(const std::string& text, const std::string& title, UINT icon) {
  MessageBoxW(nullptr, Wide(WithFullStop(text)).c_str(), Wide(title).c_str(),
              MB_OK | icon | MB_TASKMODAL);
}

} // namespace

void TApplication::HandleException(const std::exception& error) {
  ShowBox(error.what(), Title, MB_ICONERROR);
}

void TApplication::ShowNotice(const std::string& text) { ShowBox(text, Title, MB_ICONINFORMATION); }
