// A start builds the launch profile aside and puts it in place whole: for each base it can build
// from, with the list applied whole or stopped at an error, and with each step of its plan made to
// fail in turn through the file seam, the launch profile is either as it was or the whole result,
// and the box names the operation and the file that failed. The next start, with nothing
// refused, gives the whole result.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>

#include "FileSteps.h"
#include "Plan.h"
#include "StartRun.h"
#include "SysUtils.h"

namespace {

const std::string BuiltPlayed = SharedGameProfile + "[Game]\r\nFavourite=Tiger\r\n";
const std::string BuiltZeros = std::string(600, '\0');

struct BaseCase {
  const char* Name;
  FolderLayout Files;
  std::string Base; // what the list is applied to
  bool LaunchWhole; // a failure then starts the game on the launch profile as it is
};

const BaseCase Bases[] = {
    {"a whole launch profile", {{"Halvex.ini", BuiltPlayed}}, BuiltPlayed, true},
    {"a damaged one, a whole last good copy",
     {{"Halvex.ini", BuiltZeros}, {"Halvex.ini.lastgood", BuiltPlayed}},
     BuiltPlayed,
     false},
    {"a damaged one, a whole game profile", {{"Halvex.ini", BuiltZeros}}, SharedGameProfile, false},
    {"no launch profile", {}, SharedGameProfile, false},
};

struct ListCase {
  const char* Name;
  std::string Lines;
  bool Stops; // at its blank line, after its first value
};
const ListCase Lists[] = {
    {"the whole list", "Net Name Wolf\r\nEngine Gamma 1.8\r\nNo Such 1\r\n", false},
    {"a list stopped at an error", "Net Name Wolf\r\n\r\nEngine Gamma 1.8\r\n", true},
};

// The base with the list's values written as the profile service writes them.
std::string Result(const std::string& base, const ListCase& list) {
  TempFolder scratch("halvex expected");
  scratch.Write("expected.ini", base);
  std::string path = scratch.File("expected.ini");
  WritePrivateProfileStringA("Net", "Name", "Wolf", path.c_str());
  if (!list.Stops)
    WritePrivateProfileStringA("Engine", "Gamma", "1.8", path.c_str());
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
  return scratch.Read("expected.ini");
}

void LayOutCase(const TempFolder& folder, const BaseCase& base, const ListCase& list) {
  LayOut(folder, base.Files);
  LayOut(folder, {{"TacticalOps.ini", SharedGameProfile}, {"Halvex.settings", list.Lines}});
}

// The refusal that makes a step fail, and the words the box names it by.
struct Refusal {
  RefusingFileSystem::Rule Rule;
  std::string Named;
};
std::string NameOnly(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

// The step's files are of the folder the plan was made for; the box names those of this one.
std::optional<Refusal> RefusalFor(PlanStep step, const OverlayFiles& files) {
  const std::string reason = ": " + SystemErrorMessage(ERROR_DISK_FULL);
  step.From = step.From.empty() ? "" : files.Folder + NameOnly(step.From);
  step.To = files.Folder + NameOnly(step.To);
  std::string temporary = NameOnly(OverlayFiles::TemporaryOf(step.To));
  using Operation = RefusingFileSystem::Operation;
  switch (step.What) {
  case Step::SetDamagedAside:
    return Refusal{{Operation::Copy, temporary, ERROR_DISK_FULL},
                   step.To + " kann nicht angelegt werden" + reason};
  case Step::KeepLastGood:
    return Refusal{
        {Operation::Copy, temporary, ERROR_DISK_FULL},
        step.To +
            (FileExists(step.To) ? " kann nicht ersetzt werden" : " kann nicht angelegt werden") +
            reason};
  case Step::BuildAside: // beside a Halvex.ini, a new file its folder did not take
    return Refusal{{Operation::Copy, NameOnly(step.To), ERROR_DISK_FULL},
                   FileExists(files.LaunchProfile)
                       ? "In " + files.Folder.substr(0, files.Folder.size() - 1) +
                             " kann keine neue Datei angelegt werden" + reason
                       : files.LaunchProfile + " kann nicht angelegt werden" + reason};
  case Step::FlushAside:
    return Refusal{{Operation::Flush, NameOnly(step.To), ERROR_DISK_FULL},
                   files.LaunchProfile + " kann nicht auf den Datenträger geschrieben werden" +
                       reason};
  case Step::PutInPlace: // a rewrite in place refused before it changed anything, or the rename
    return Refusal{
        step.InPlace
            ? RefusingFileSystem::Rule{Operation::Truncate, NameOnly(step.To), ERROR_DISK_FULL}
            : RefusingFileSystem::Rule{Operation::Move, NameOnly(step.From), ERROR_DISK_FULL},
        files.LaunchProfile + " kann nicht ersetzt werden" + reason};
  default: return std::nullopt;
  }
}

void ExpectNoTemporaryLeft(const TempFolder& folder, const std::string& what) {
  for (const char* name :
       {"Halvex.ini.halvex-tmp", "Halvex.ini.lastgood.halvex-tmp", "Halvex.ini.damaged.halvex-tmp"})
    EXPECT_FALSE(folder.Exists(name)) << what << ": " << name;
}

TEST(StepFailure, TheLaunchProfileIsAsItWasOrTheWholeResult) {
  int failed = 0;
  for (const BaseCase& base : Bases)
    for (const ListCase& list : Lists) {
      const std::string result = Result(base.Base, list);
      std::string what = std::string(base.Name) + ", " + list.Name;
      std::vector<PlanStep> steps;
      {
        TempFolder folder("halvex steps");
        LayOutCase(folder, base, list);
        OverlayFiles files = OverlayFiles::In(folder.Path());
        steps = PlanStart(ReadFolder(files), files).Steps;
        StartOutcome outcome = RunStart(folder.Path());
        EXPECT_EQ(outcome.What, list.Stops ? Raised::OtherError : Raised::Nothing) << what;
        EXPECT_EQ(folder.Read("Halvex.ini"), result) << what;
        ExpectNoTemporaryLeft(folder, what);
      }
      for (const PlanStep& step : steps) {
        TempFolder folder("halvex steps");
        LayOutCase(folder, base, list);
        OverlayFiles files = OverlayFiles::In(folder.Path());
        std::optional<Refusal> refusal = RefusalFor(step, files);
        if (!refusal)
          continue;
        std::string failing = what + ", " + refusal->Rule.File + " refused";
        bool existed = folder.Exists("Halvex.ini");
        std::string before = existed ? folder.Read("Halvex.ini") : "";
        RefusingFileSystem refusing({refusal->Rule});
        StartOutcome outcome = RunStart(folder.Path(), &refusing);
        ++failed;
        EXPECT_EQ(outcome.What, base.LaunchWhole ? Raised::ListNotApplied : Raised::GameNotStarted)
            << failing << ": " << outcome.Message;
        EXPECT_EQ(outcome.Message.rfind(refusal->Named, 0), 0u)
            << failing << ": " << outcome.Message;
        EXPECT_EQ(folder.Exists("Halvex.ini"), existed) << failing;
        if (existed) {
          EXPECT_EQ(folder.Read("Halvex.ini"), before) << failing << ": not as it was";
        }
        ExpectNoTemporaryLeft(folder, failing);
        EXPECT_EQ(folder.Read("TacticalOps.ini"), SharedGameProfile) << failing;

        StartOutcome next = RunStart(folder.Path());
        EXPECT_EQ(next.What, list.Stops ? Raised::OtherError : Raised::Nothing) << failing;
        EXPECT_EQ(folder.Read("Halvex.ini"), result) << failing << ": the next start";
      }
    }
  EXPECT_GE(failed, 20) << "the plans have fewer steps than they should";
}

} // namespace
