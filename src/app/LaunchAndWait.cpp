#include "LaunchAndWait.h"

#include <windows.h>

#include <shellapi.h>

#include "Application.h"
#include "Dialogs.h"
#include "Handles.h"
#include "MessageTexts.h"
#include "ShellErrors.h"

namespace {

const DWORD PollMilliseconds = 50;

// Waits for the process in slices, servicing the message queue between them so the splash
// keeps painting. A quit request only sets the terminate flag; the wait goes on.
void WaitForProcess(HANDLE process) {
  while (WaitForSingleObject(process, PollMilliseconds) == WAIT_TIMEOUT)
    Application.ProcessMessages();
}

} // namespace

std::string SystemErrorMessage(unsigned errorCode) {
  char buffer[256] = {};
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                    FORMAT_MESSAGE_ARGUMENT_ARRAY,
                                nullptr, errorCode, 0, buffer, sizeof buffer, nullptr);
  return StripMessageTail(std::string(buffer, length));
}

void LaunchAndWait(const std::string& file, const std::string& parameters) {
  SHELLEXECUTEINFOA request{};
  request.cbSize = sizeof request;
  request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
  request.hwnd = GetActiveWindow();
  request.lpVerb = "open";
  request.lpFile = file.c_str();
  request.lpParameters = parameters.c_str();
  request.nShow = SW_SHOWNORMAL;
  if (ShellExecuteExA(&request)) {
    KernelHandle process(request.hProcess);
    if (process)
      WaitForProcess(process.Get());
    return;
  }
  unsigned error = LaunchErrorCode(GetLastError(), reinterpret_cast<INT_PTR>(request.hInstApp));
  ShowMessageDialog(SystemErrorMessage(error), Application.Title);
}
