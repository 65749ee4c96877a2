#include "LaunchAndWait.h"

#include <windows.h>

#include <shellapi.h>

#include "Application.h"
#include "Dialogs.h"
#include "Handles.h"
#include "ShellErrors.h"
#include "SysUtils.h"
#include "WideText.h"

namespace {

const DWORD PollMilliseconds = 50;

// Waits for the process in slices, servicing the message queue between them so the splash
// keeps painting. A quit request only sets the terminate flag; the wait goes on.
void WaitForProcess(HANDLE process) {
  while (WaitForSingleObject(process, PollMilliseconds) == WAIT_TIMEOUT)
    Application.ProcessMessages();
}

} // namespace

void LaunchAndWait(const std::string& file, const std::string& parameters) {
  std::wstring wideFile = Wide(file), wideParameters = Wide(parameters);
  SHELLEXECUTEINFOW request{};
  request.cbSize = sizeof request;
  request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
  request.hwnd = GetActiveWindow();
  request.lpVerb = L"open";
  request.lpFile = wideFile.c_str();
  request.lpParameters = wideParameters.c_str();
  request.nShow = SW_SHOWNORMAL;
  if (ShellExecuteExW(&request)) {
    KernelHandle process(request.hProcess);
    if (process)
      WaitForProcess(process.Get());
    return;
  }
  unsigned error = LaunchErrorCode(GetLastError(), reinterpret_cast<INT_PTR>(request.hInstApp));
  ShowMessageDialog(SystemErrorMessage(error), Application.Title);
}
