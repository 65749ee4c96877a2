// A start carries out its plan as planned: each step before the list is made to fail in turn
// (another program holds the file it writes), and the start must end there. No later step may
// run on the assumption of the failed one, the game may start only on a whole launch profile,
// the newest whole save stays in the folder, and the next start, with nothing held, hands it to
// the game.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <set>

#include "Exceptions.h"
#include "OverlayMerge.h"
#include "Plan.h"
#include "RecordingFileSystem.h"
#include "StartSteps.h"
#include "TestFiles.h"

namespace {

const std::string StepGame = "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\n";
const std::string StepTiger = StepGame + "[Game]\r\nFavourite=Tiger\r\n";
const std::string StepLion = StepGame + "[Game]\r\nFavourite=Lion\r\n";
const std::string StepZeros = std::string(600, '\0');

// Fails every copy, move and removal aimed at one file (or its temporary copy), as when another
// program holds it; records every operation.
class HeldTarget : public RecordingFileSystem {
public:
  explicit HeldTarget(std::string name) : Target(std::move(name)) {}
  BOOL Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) override {
    return Aimed(to) ? Refuse() : RecordingFileSystem::Copy(from, to, failIfExists);
  }
  BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags) override {
    return Aimed(to) ? Refuse() : RecordingFileSystem::Move(from, to, flags);
  }
  BOOL Delete(const wchar_t* path) override {
    return Aimed(path) ? Refuse() : RecordingFileSystem::Delete(path);
  }

private:
  bool Aimed(const wchar_t* path) const {
    std::string full = Utf8(path), name = full.substr(full.find_last_of('\\') + 1);
    return name == Target || name == Target + ".tmp";
  }
  static BOOL Refuse() {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  std::string Target;
};

struct StepLayout {
  const char* Name;
  std::optional<std::string> Launch, Copy, LastGood;
  bool Finished; // the copy has its note that its start finished
  int CopyHoursEarlier, LastGoodHoursEarlier;
  std::string Newest; // the favourite of the newest whole save ("<absent>": none)
};

const StepLayout StepLayouts[] = {
    {"a finished start's newer copy beside a damaged launch profile", StepZeros, StepLion,
     StepTiger, true, 1, 2, "Lion"},
    {"a finished start's older copy", StepLion, StepTiger, StepLion, true, 2, 1, "Lion"},
    {"a cut-short start's copy, the launch profile damaged", StepZeros, StepLion, StepTiger, false,
     1, 2, "Lion"},
    {"a cut-short start's older copy, the launch profile damaged", StepZeros, StepTiger, StepLion,
     false, 3, 1, "Lion"},
    {"a cut-short start's copy beside a whole later save", StepLion, StepTiger, StepTiger, false, 3,
     3, "Lion"},
    {"a first start", std::nullopt, std::nullopt, std::nullopt, false, 0, 0, "<absent>"},
    {"a damaged launch profile, no last good copy", StepZeros, std::nullopt, std::nullopt, false, 0,
     0, "<absent>"},
};

void LayOut(const TempFolder& folder, const StepLayout& layout) {
  folder.Write("TacticalOps.ini", StepGame);
  folder.Write("Halvex.settings", "Net Name Wolf\r\n");
  if (layout.Launch)
    folder.Write("Halvex.ini", *layout.Launch);
  if (layout.Copy) {
    folder.Write("Halvex.ini.bak", *layout.Copy);
    WrittenHoursEarlier(folder.File("Halvex.ini.bak"), layout.CopyHoursEarlier);
  }
  if (layout.Finished)
    folder.Write("Halvex.ini.bak.done", "finished\r\n");
  if (layout.LastGood) {
    folder.Write("Halvex.ini.lastgood", *layout.LastGood);
    WrittenHoursEarlier(folder.File("Halvex.ini.lastgood"), layout.LastGoodHoursEarlier);
  }
}

std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

// Whether the record shows an operation, done, that writes or removes the file.
bool Touched(const RecordingFileSystem& record, const std::string& name) {
  for (const std::string& step : record.Steps) {
    bool failed = step.size() > 7 && step.compare(step.size() - 7, 7, " failed") == 0;
    size_t target = step.find_last_of(" >") + 1;
    std::string aimed = step.substr(target);
    bool writes = step.rfind("copy ", 0) == 0 || step.rfind("move ", 0) == 0 ||
                  step.rfind("delete ", 0) == 0 || step.rfind("profile ", 0) == 0;
    if (writes && !failed && (aimed == name || aimed == name + ".tmp"))
      return true;
  }
  return false;
}

bool HoldsFavourite(const TempFolder& folder, const std::string& favourite) {
  for (const char* name : {"Halvex.ini", "Halvex.ini.bak", "Halvex.ini.lastgood",
                           "Halvex.ini.damaged", "TacticalOps.ini"})
    if (folder.Exists(name) && ProfileValue(folder.File(name), "Game", "Favourite") == favourite)
      return true;
  return false;
}

TEST(StepFailure, AStepThatFailsEndsThePlanWhereItStands) {
  int tried = 0;
  for (const StepLayout& layout : StepLayouts) {
    std::vector<PlanStep> steps;
    {
      TempFolder folder("halvex steps");
      LayOut(folder, layout);
      OverlayFiles files = OverlayFiles::In(folder.Path());
      steps = PlanStart(ReadFolder(files), files).Steps;
    }
    for (size_t failed = 0; failed < steps.size() && steps[failed].What != Step::ApplyList;
         ++failed) {
      const PlanStep& step = steps[failed];
      std::string target = FileNameOf(step.To);
      bool firstAimedThere = true;
      for (size_t earlier = 0; earlier < failed; ++earlier)
        firstAimedThere = firstAimedThere && FileNameOf(steps[earlier].To) != target;
      if (step.To.empty() || step.What == Step::RemoveLeftover || !firstAimedThere)
        continue;
      std::string what = std::string(layout.Name) + ", " + target + " held";
      TempFolder folder("halvex steps");
      LayOut(folder, layout);
      OverlayFiles files = OverlayFiles::In(folder.Path());

      HeldTarget held(target);
      std::optional<bool> gameStarts; // no value: nothing was raised
      {
        UsingFileSystem using_(held);
        try {
          RunOverlayMerge(files);
        } catch (const EFCreateError&) {
          gameStarts = false;
        } catch (const ENoRollbackCopy&) {
          gameStarts = true;
        }
      }
      ++tried;
      ASSERT_TRUE(gameStarts.has_value()) << what << ": the start went on";
      // A file only later steps write must be untouched.
      std::set<std::string> aimedSoFar;
      for (size_t done = 0; done <= failed; ++done)
        aimedSoFar.insert(FileNameOf(steps[done].To));
      for (size_t later = failed + 1; later < steps.size(); ++later) {
        std::string laterFile = FileNameOf(steps[later].To);
        if (!aimedSoFar.count(laterFile)) {
          EXPECT_FALSE(Touched(held, laterFile)) << what << ": a later step ran, on " << laterFile;
        }
      }
      EXPECT_LT(held.IndexOf("profile Halvex.ini"), 0) << what << ": the list was applied";
      if (*gameStarts) {
        EXPECT_EQ(ZeroCharacterAt(FileBytes(files.LaunchProfile)), std::string::npos)
            << what << ": the game starts on a damaged launch profile";
      }
      EXPECT_TRUE(HoldsFavourite(folder, layout.Newest)) << what << ": the newest save is lost";

      EXPECT_NO_THROW(RunOverlayMerge(files)) << what << ": the next start";
      EXPECT_EQ(ProfileValue(files.LaunchProfile, "Game", "Favourite"), layout.Newest) << what;
      EXPECT_EQ(ProfileValue(files.LaunchProfile, "Net", "Name"), "Wolf") << what;
      EXPECT_EQ(folder.Read("TacticalOps.ini"), StepGame) << what;
    }
  }
  EXPECT_GT(tried, 10) << "the layouts' plans have fewer steps than they should";
}

} // namespace
