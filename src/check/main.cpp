// HalvexCheck: shows what the launcher would do with each line of Halvex.settings, and why a
// line would be skipped. Looks at its own folder, or at the game folder given as its argument.
// Writes and creates no file. Exit status: 0 every line takes effect, 1 some are skipped,
// 2 the merge would stop at an error or a file is missing.
#include <windows.h>

#include <cstdio>
#include <string>

#include "SettingsCheck.h"
#include "SysUtils.h"

namespace {

std::string GameFolder(int argc, char** argv) {
  if (argc < 2)
    return ProgramDirectory();
  std::string folder = argv[1];
  // "C:\Games\Tactical Ops\" reaches us with a quote for its last backslash: the command line's
  // rules read backslash-quote as a quote.
  if (!folder.empty() && folder.back() == '"')
    folder.back() = '\\';
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/' && folder.back() != ':')
    folder += '\\';
  return folder;
}

// Text in the ANSI code page: a console shows it through the wide API (its own code page may
// differ); a pipe or file gets the bytes as they are.
void PrintLine(const std::string& text) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode;
  if (GetConsoleMode(out, &mode)) {
    std::string line = text + "\r\n";
    std::wstring wide(line.size(), L'\0');
    int length = MultiByteToWideChar(CP_ACP, 0, line.data(), int(line.size()), wide.data(),
                                     int(wide.size()));
    DWORD written;
    WriteConsoleW(out, wide.data(), DWORD(length), &written, nullptr);
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputs("\n", stdout);
  }
}

} // namespace

int main(int argc, char** argv) {
  std::string folder = GameFolder(argc, argv);
  PrintLine("Checking the settings list in " + folder);
  CheckReport report = CheckSettings(OverlayFiles::In(folder));
  for (const std::string& line : report.Lines)
    PrintLine(line);
  std::fflush(stdout);
  return int(report.Status);
}
