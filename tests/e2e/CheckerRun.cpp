#include "CheckerRun.h"

#include <sstream>
#include <stdexcept>
#include <thread>

#include "Contained.h"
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

CheckRun RunCheckerWith(const std::string& program, const std::string& arguments, DWORD timeoutMs) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
    throw std::runtime_error(CannotStart(program, "no pipe for its output"));
  KernelHandle reader(readEnd), writer(writeEnd);
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  ContainedProcess checker(program, arguments, "", writeEnd);
  writer.Reset(); // the pipe ends when the checker's own end closes
  // Read beside the wait, so that a checker that fills the pipe never blocks, and one that hangs
  // is ended when its time is up (which closes the pipe, and ends the reading).
  std::string output;
  std::thread reading([&] {
    char buffer[4096];
    DWORD read;
    while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0)
      output.append(buffer, read);
  });
  bool ended = WaitForSingleObject(checker.Process(), timeoutMs) == WAIT_OBJECT_0;
  if (!ended)
    checker.EndAll();
  reading.join();
  if (!ended)
    throw std::runtime_error(program + " did not end within " + std::to_string(timeoutMs / 1000) +
                             " s, and was ended; it had printed:\n" + output);
  CheckRun run;
  GetExitCodeProcess(checker.Process(), &run.ExitCode);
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
