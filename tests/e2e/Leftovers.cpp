// No process a test started outlives the test: at each test's end, a launcher, game or checker
// still running fails that test, named, and is ended, so that the next test (and the run) never
// waits on it.
#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include <map>

#include "Handles.h"
#include "WideText.h"

namespace {

const wchar_t* const OurPrograms[] = {L"HalvexLauncher.exe", L"TacticalOps.exe",
                                      L"HalvexCheck.exe"};

// Our programs' processes running now, by process id.
std::map<DWORD, std::string> Running() {
  std::map<DWORD, std::string> found;
  KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot)
    return found;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
       more = Process32NextW(snapshot.Get(), &entry))
    for (const wchar_t* name : OurPrograms)
      if (_wcsicmp(entry.szExeFile, name) == 0)
        found[entry.th32ProcessID] = Utf8(name);
  return found;
}

class LeftoverCheck : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    std::map<DWORD, std::string> left = Running();
    for (int wait = 0; !left.empty() && wait < 60; ++wait) { // ending ones take a moment
      Sleep(50);
      left = Running();
    }
    for (const auto& [id, name] : left) {
      ADD_FAILURE() << name << " (process " << id << ") is still running at the test's end";
      KernelHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
      if (process && TerminateProcess(process.Get(), 1))
        WaitForSingleObject(process.Get(), 5000);
    }
  }
};

const bool Registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCheck);
  return true;
}();

} // namespace
