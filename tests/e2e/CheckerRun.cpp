#include "CheckerRun.h"

#include <sstream>
#include <stdexcept>

#include "Handles.h"
#include "WideText.h"

namespace {

// The checker's output to a pipe: text of the ANSI code page, or UTF-8 when some character has
// no place in the code page. Returned in UTF-8.
std::string DecodeOutput(const std::string& bytes) {
  int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()),
                                   nullptr, 0);
  if (length > 0) {
    bool fits = false;
    AnsiFromWide(Wide(bytes), &fits);
    if (!fits)
      return bytes;
  }
  return Utf8(WideFromAnsi(bytes));
}

} // namespace

CheckRun RunCheckerWith(const std::string& program, const std::string& arguments) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd, writeEnd;
  CreatePipe(&readEnd, &writeEnd, &inherit, 0);
  KernelHandle reader(readEnd), writer(writeEnd);
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  std::wstring commandLine =
      Wide("\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments));
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process))
    throw std::runtime_error("cannot start " + program);
  KernelHandle processHandle(process.hProcess), thread(process.hThread);
  writer.Reset();
  std::string output;
  char buffer[4096];
  DWORD read;
  while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0)
    output.append(buffer, read);
  WaitForSingleObject(process.hProcess, 30000);
  CheckRun run;
  GetExitCodeProcess(process.hProcess, &run.ExitCode);
  std::istringstream lines(DecodeOutput(output));
  for (std::string line; std::getline(lines, line);)
    run.Lines.push_back(line.substr(0, line.find_last_not_of('\r') + 1));
  return run;
}

CheckRun RunChecker(const std::string& program, const std::string& folder) {
  return RunCheckerWith(program, folder.empty() ? "" : "\"" + folder + "\"");
}

void CopyCheckerInto(const TempFolder& folder) {
  CopyFileW(Wide(TestProgramFolder() + "HalvexCheck.exe").c_str(),
            Wide(folder.File("HalvexCheck.exe")).c_str(), FALSE);
}
