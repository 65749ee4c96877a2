#include "Contained.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <cstdio>
#include <functional>
#include <stdexcept>

#include "Handles.h"
#include "SysUtils.h"
#include "WideText.h"

std::string CannotStart(const std::string& program, const std::string& step) {
  DWORD error = GetLastError();
  return "cannot start " + program + (step.empty() ? "" : " (" + step + ")") + ": " +
         SystemErrorMessage(error) + " (error " + std::to_string(error) + ")";
}

namespace {

// Wine starts its desktop process (explorer.exe /desktop) from the first program that needs the
// desktop, inside that program's job, and ends an idle desktop a moment after its last program
// has gone. A desktop started inside a launcher's job ends with that job at the end of the case,
// and Wine 10 then fails the window of every later program on it (X_UnmapWindow, BadWindow). So
// this program takes the desktop before it starts any, outside every job, and stays on it while
// it runs; a desktop process that shows up in a test's job is reported as a leftover.
void HoldTheDesktop() {
  static const HWND desktop = GetDesktopWindow();
  (void)desktop;
}

// The job a program runs in, made once the desktop is held.
HANDLE KillOnCloseJob(const std::string& program) {
  HoldTheDesktop();
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (!job)
    throw std::runtime_error(CannotStart(program, "no job object"));
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    std::string why = CannotStart(program, "the job's limits");
    CloseHandle(job);
    throw std::runtime_error(why);
  }
  return job;
}

// The attribute list that hands the process only these handles.
class HandleList {
public:
  explicit HandleList(std::vector<HANDLE> handles) : Handles(std::move(handles)) {
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    Buffer.resize(size);
    List = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(Buffer.data());
    Ready = InitializeProcThreadAttributeList(List, 1, 0, &size) &&
            UpdateProcThreadAttribute(List, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, Handles.data(),
                                      Handles.size() * sizeof(HANDLE), nullptr, nullptr);
  }
  ~HandleList() {
    if (Ready)
      DeleteProcThreadAttributeList(List);
  }
  HandleList(const HandleList&) = delete;
  HandleList& operator=(const HandleList&) = delete;

  bool Ready = false;
  LPPROC_THREAD_ATTRIBUTE_LIST List = nullptr;

private:
  std::vector<HANDLE> Handles;
  std::vector<char> Buffer;
};

// Wine now and then refuses to start a program just copied into a fresh folder, with
// ERROR_INTERNAL_ERROR, more often on a loaded machine (a Wine limit: the same start succeeds
// a moment later). Such a start is tried again, at most twice, each time said on the error
// output and counted; any other error, or a third refusal, fails at once.
const int WineStartTries = 3;
int WineRefusals = 0;

bool StartedDespiteWine(const std::string& program, const std::function<BOOL()>& create) {
  for (int attempt = 1;; ++attempt) {
    if (create())
      return true;
    DWORD error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR || attempt == WineStartTries)
      return SetLastError(error), false;
    ++WineRefusals;
    std::fprintf(stderr, "Wine refused to start %s (error %lu, internal error); try %d of %d\n",
                 program.c_str(), error, attempt + 1, WineStartTries);
    Sleep(100);
  }
}

// The count, said when the test program ends, so that no retry goes unseen.
class WineRefusalReport : public testing::EmptyTestEventListener {
  void OnTestProgramEnd(const testing::UnitTest&) override {
    std::printf("programs Wine refused to start and were started again: %d\n", WineRefusals);
  }
};
const bool ReportRegistered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new WineRefusalReport);
  return true;
}();

// Handles on the jobs of the programs started since the leftover check last ran: the test's own.
std::vector<KernelHandle>& JobsOfThisTest() {
  static std::vector<KernelHandle> jobs;
  return jobs;
}

void RememberJob(const std::string& program, HANDLE job) {
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), job, GetCurrentProcess(), &copy, 0, FALSE,
                       DUPLICATE_SAME_ACCESS))
    throw std::runtime_error(CannotStart(program, "a handle on its job"));
  JobsOfThisTest().emplace_back(copy);
}

std::string ProgramName(ULONG_PTR id) {
  KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(id)));
  wchar_t path[MAX_PATH * 4] = L"?";
  DWORD size = MAX_PATH * 4;
  if (process)
    QueryFullProcessImageNameW(process.Get(), 0, path, &size);
  std::string name = Utf8(path);
  return name.substr(name.find_last_of("\\/") + 1);
}

// Wine starts a console host from the first console program that needs one, inside that
// program's job: it is Wine's, not the test's. Its desktop is this program's (HoldTheDesktop,
// above).
bool WinesOwn(const std::string& name) { return _stricmp(name.c_str(), "conhost.exe") == 0; }

// The test's programs running in the job, as "name (process id)"; false when the job's processes
// cannot be listed (the system's error is the thread's last).
bool ProgramsIn(HANDLE job, std::vector<std::string>& programs) {
  struct {
    JOBOBJECT_BASIC_PROCESS_ID_LIST List;
    ULONG_PTR More[63];
  } list{};
  list.List.NumberOfAssignedProcesses = 64;
  if (!QueryInformationJobObject(job, JobObjectBasicProcessIdList, &list, sizeof list, nullptr))
    return false;
  // The ids run on past the one-element array the structure declares, into More.
  const ULONG_PTR* first = list.List.ProcessIdList;
  std::vector<ULONG_PTR> ids(first, first + list.List.NumberOfProcessIdsInList);
  programs.clear();
  for (ULONG_PTR id : ids)
    if (std::string name = ProgramName(id); !WinesOwn(name))
      programs.push_back(name + " (process " + std::to_string(id) + ")");
  return true;
}

} // namespace

std::vector<std::string> EndLeftoversOfThisTest() {
  std::vector<std::string> leftovers;
  for (const KernelHandle& job : JobsOfThisTest()) {
    std::vector<std::string> programs;
    bool listed = ProgramsIn(job.Get(), programs);
    // Programs already ending take a moment.
    for (int wait = 0; listed && !programs.empty() && wait < 60; ++wait) {
      Sleep(50);
      listed = ProgramsIn(job.Get(), programs);
    }
    if (!listed)
      leftovers.push_back("the processes of a job cannot be listed: " +
                          SystemErrorMessage(GetLastError()));
    leftovers.insert(leftovers.end(), programs.begin(), programs.end());
    TerminateJobObject(job.Get(), 1);
  }
  JobsOfThisTest().clear();
  return leftovers;
}

bool DesktopRunsOutsideJobs() {
  KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  if (!snapshot || !Process32FirstW(snapshot.Get(), &entry))
    return false;
  bool outside = false;
  do {
    if (_wcsicmp(entry.szExeFile, L"explorer.exe") != 0)
      continue;
    KernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, entry.th32ProcessID));
    BOOL inJob = TRUE;
    outside = outside || (process && IsProcessInJob(process.Get(), nullptr, &inJob) && !inJob);
  } while (Process32NextW(snapshot.Get(), &entry));
  return outside;
}

ContainedProcess::ContainedProcess(const std::string& program, const std::string& arguments,
                                   const std::string& workingFolder, HANDLE output)
    : Job(KillOnCloseJob(program)) {
  try {
    RememberJob(program, Job);
  } catch (...) {
    CloseHandle(Job);
    throw;
  }
  std::wstring commandLine =
      Wide("\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments));
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  HandleList inherited(output ? std::vector<HANDLE>{output} : std::vector<HANDLE>{});
  if (output) {
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdOutput = startup.StartupInfo.hStdError = output;
    if (!inherited.Ready) {
      std::string why = CannotStart(program, "the handle list");
      CloseHandle(Job);
      throw std::runtime_error(why);
    }
    startup.lpAttributeList = inherited.List;
  }
  // Started suspended, so that it is in the job before it can start anything of its own.
  DWORD flags = CREATE_SUSPENDED | (output ? CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT : 0);
  std::wstring folder = Wide(workingFolder);
  auto create = [&] {
    return CreateProcessW(
        Wide(program).c_str(), commandLine.data(), nullptr, nullptr, output != nullptr, flags,
        nullptr, workingFolder.empty() ? nullptr : folder.c_str(), &startup.StartupInfo, &Info);
  };
  if (!StartedDespiteWine(program, create)) {
    std::string why = CannotStart(program);
    CloseHandle(Job);
    throw std::runtime_error(why);
  }
  if (!AssignProcessToJobObject(Job, Info.hProcess)) {
    std::string why = CannotStart(program, "into its job");
    TerminateProcess(Info.hProcess, 1);
    Release();
    throw std::runtime_error(why);
  }
  ResumeThread(Info.hThread);
}

void ContainedProcess::EndAll() {
  TerminateJobObject(Job, 1);
  WaitForSingleObject(Info.hProcess, 5000);
}

ContainedProcess::~ContainedProcess() { Release(); }

void ContainedProcess::Release() {
  if (Job) { // ends whatever is still running in it (the leftover check holds it open too)
    TerminateJobObject(Job, 1);
    CloseHandle(Job);
  }
  Job = nullptr;
  if (Info.hThread)
    CloseHandle(Info.hThread);
  if (Info.hProcess)
    CloseHandle(Info.hProcess);
  Info = {};
}
