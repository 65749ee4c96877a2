// The application object: title, main form, message loop and the error box that shows an
// exception escaping an event handler.
#pragma once

#include <exception>
#include <stdexcept>
#include <memory>
#include <string>

class TForm;

class TApplication {
public:
  std::string Title;

  void Initialize() {}

  // The first form created becomes the main form; closing it ends the application.
  void CreateForm(std::unique_ptr<TForm> form);
  TForm* MainForm() const { return Main.get(); }

  // Shows the main form, then runs the message loop until the terminate flag is set; the
  // main form is released when the loop ends.
  void Run();

  // Takes every waiting message off the queue and dispatches it. A quit message only sets
  // the terminate flag.
  void ProcessMessages();

  // Posts the quit message; the loop that takes it sets the terminate flag.
  void Terminate();
  bool Terminated() const { return TerminateFlag; }

  // Shows an exception's message in the modal error box and returns.
  void HandleException(const std::exception& error);
  // Shows a notice in a modal box of its own (an information, no error) and returns.
  void ShowNotice(const std::string& text);

  // Runs one event handler, stopping any exception at the event's boundary.
  template <typename Handler> void RunEvent(Handler&& handler) noexcept {
    try {
      handler();
    } catch (const std::exception& error) {
      HandleException(error);
    } catch (...) {
      HandleException(std::runtime_error("?"));
    }
  }

private:
  bool ProcessMessage();

  std::unique_ptr<TForm> Main;
  bool TerminateFlag = false;
};

extern TApplication Application;
