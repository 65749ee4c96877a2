// The launch profile is always a whole copy of the game profile before anything is written into
// it: a copy that fails for a moment is tried again, one that fails for good is reported and
// nothing is written, and a launch profile with no profile in it is set aside and copied anew.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <future>
#include <optional>

#include "Exceptions.h"
#include "GameSave.h"
#include "Handles.h"
#include "MessageTexts.h"
#include "OverlayMerge.h"
#include "SettingsCheck.h"
#include "TestFiles.h"
#include "WideText.h"

namespace {

const std::string SeedGameProfile = "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\n";
const std::string Merged = "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Wolf\r\n";

struct GameFolderFiles : TempFolder {
  GameFolderFiles() {
    Write("TacticalOps.ini", SeedGameProfile);
    Write("Halvex.settings", "Net Name Wolf\r\n");
  }
  OverlayFiles Files() const { return OverlayFiles::In(Path()); }
};

// Holds the file open sharing only what share allows (by default nothing), as a virus scanner
// does, for the given time (or until the object goes).
class Holder {
public:
  Holder(const std::string& path, DWORD milliseconds, DWORD share = 0)
      : File(CreateFileW(Wide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0,
                         nullptr)),
        Release(std::async(std::launch::async, [this, milliseconds] {
          Sleep(milliseconds);
          File.Reset();
        })) {}
  Holder(const Holder&) = delete; // the releasing thread refers back to this object
  bool Holds() const { return bool(File); }

private:
  KernelHandle File;
  std::future<void> Release;
};

std::optional<std::string> MergeError(const OverlayFiles& files) {
  try {
    RunOverlayMerge(files);
  } catch (const EFCreateError& error) {
    return error.Message;
  }
  return std::nullopt;
}

TEST(LaunchProfileSeed, AGameProfileHeldForAMomentIsCopiedAllTheSame) {
  GameFolderFiles folder;
  Holder scanner(folder.File("TacticalOps.ini"), 300);
  ASSERT_TRUE(scanner.Holds());
  EXPECT_EQ(MergeError(folder.Files()), std::nullopt);
  EXPECT_EQ(folder.Read("Halvex.ini"), Merged);
}

// The copy cannot be made: nothing is written, so no launch profile lacking the game's settings
// is ever made, and the player is told which file failed, how, and why.
TEST(LaunchProfileSeed, ACopyThatCannotBeMadeIsReportedAndNothingIsWritten) {
  struct Case {
    const char* Name;
    std::function<std::optional<Holder>(const GameFolderFiles&)> Break;
    const char* Failed;
  };
  const Case cases[] = {
      {"game profile held well past the retries",
       [](const GameFolderFiles& folder) {
         return std::optional<Holder>(std::in_place, folder.File("TacticalOps.ini"), 2500);
       },
       "Halvex.ini kann nicht angelegt werden: "},
      {"a folder named like the profile built aside",
       [](const GameFolderFiles& folder) {
         CreateDirectoryW(Wide(folder.File("Halvex.ini.halvex-tmp")).c_str(), nullptr);
         return std::optional<Holder>();
       },
       "Halvex.ini kann nicht angelegt werden: "},
  };
  for (const Case& test : cases) {
    GameFolderFiles folder;
    std::optional<Holder> holder = test.Break(folder);
    std::optional<std::string> error = MergeError(folder.Files());
    ASSERT_TRUE(error) << test.Name;
    std::string expected = folder.File(test.Failed);
    EXPECT_EQ(error->rfind(expected, 0), 0u) << *error;
    EXPECT_GT(error->size(), expected.size()) << "the system's reason follows";
    EXPECT_FALSE(folder.Exists("Halvex.ini")) << test.Name;
    holder.reset();
    EXPECT_EQ(folder.Read("TacticalOps.ini"), SeedGameProfile);
  }
}

TEST(LaunchProfileSeed, NoGameProfileIsNoErrorAndMakesNoLaunchProfile) {
  TempFolder folder;
  folder.Write("Halvex.settings", "Net Name Wolf\r\n");
  EXPECT_EQ(MergeError(OverlayFiles::In(folder.Path())), std::nullopt);
  EXPECT_FALSE(folder.Exists("Halvex.ini"));
}

// An earlier set-aside copy may hold an edit of the player's: it is never overwritten.
TEST(LaunchProfileSeed, ADamagedLaunchProfileIsSetAsideAndCopiedAnew) {
  const std::pair<const char*, std::string> damaged[] = {
      {"empty", ""},
      {"zero bytes", std::string(512, '\0')},
      {"no section", "Gamma=2\r\nName=Player\r\n"},
  };
  for (const auto& [name, content] : damaged) {
    GameFolderFiles folder;
    folder.Write("Halvex.ini.damaged", "an older one");
    folder.Write("Halvex.ini.damaged.2", "an older one still");
    folder.Write("Halvex.ini", content);
    EXPECT_EQ(MergeError(folder.Files()), std::nullopt) << name;
    EXPECT_EQ(folder.Read("Halvex.ini"), Merged) << name;
    EXPECT_EQ(folder.Read("Halvex.ini.damaged"), "an older one") << name;
    EXPECT_EQ(folder.Read("Halvex.ini.damaged.2"), "an older one still") << name;
    EXPECT_EQ(folder.Read("Halvex.ini.damaged.3"), content) << name;
  }
}

// A damaged launch profile comes back as the game last left it, from the last good copy; only
// when that is missing or damaged itself is the game profile copied anew. A launch profile that
// was deleted is a first start: copied anew from the game profile.
TEST(LaunchProfileSeed, ADamagedLaunchProfileComesBackFromTheLastGoodCopy) {
  const std::string saved =
      "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\n[Game]\r\nSaved=yes\r\n";
  struct Case {
    const char* Name;
    std::optional<std::string> Launch;
    std::optional<std::string> LastGood;
    std::string Expected;
  };
  const Case cases[] = {
      {"damaged, whole last good copy", std::string(100, '\0'), saved,
       "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Wolf\r\n[Game]\r\nSaved=yes\r\n"},
      {"damaged, damaged last good copy", "", std::string(100, '\0'), Merged},
      {"damaged, no last good copy", "", std::nullopt, Merged},
      {"deleted, whole last good copy", std::nullopt, saved, Merged},
      {"deleted, damaged last good copy", std::nullopt, std::string(100, '\0'), Merged},
  };
  for (const Case& test : cases) {
    GameFolderFiles folder;
    if (test.Launch)
      folder.Write("Halvex.ini", *test.Launch);
    if (test.LastGood)
      folder.Write("Halvex.ini.lastgood", *test.LastGood);
    EXPECT_EQ(MergeError(folder.Files()), std::nullopt) << test.Name;
    EXPECT_EQ(folder.Read("Halvex.ini"), test.Expected) << test.Name;
    EXPECT_EQ(folder.Read("TacticalOps.ini"), SeedGameProfile);
  }
}

// A player who deletes the launch profile to reset it gets a first start; the profile the game
// saved last is kept under a name of its own, which no later save or reset replaces, and the
// checker names it before the start.
TEST(LaunchProfileSeed, ADeletedLaunchProfileIsAFirstStartThatKeepsTheEarlierSave) {
  const std::string first = SeedGameProfile + "[Game]\r\nSaved=first\r\n";
  const std::string second = SeedGameProfile + "[Game]\r\nSaved=second\r\n";
  GameFolderFiles folder;
  folder.Write("Halvex.ini.lastgood", first);
  std::string report;
  for (const std::string& line : CheckSettings(folder.Files()).Lines)
    report += line + "\n";
  EXPECT_TRUE(Contains(report, "is kept as Halvex.ini.before-reset")) << report;
  ASSERT_EQ(MergeError(folder.Files()), std::nullopt);
  EXPECT_EQ(folder.Read("Halvex.ini"), Merged);
  EXPECT_EQ(folder.Read("Halvex.ini.before-reset"), first);

  folder.Write("Halvex.ini", second); // the game saves, and ends
  KeepGameSave(folder.Files());
  ASSERT_EQ(folder.Read("Halvex.ini.lastgood"), second);
  ASSERT_TRUE(DeleteFileW(Wide(folder.File("Halvex.ini")).c_str())); // a second reset
  ASSERT_EQ(MergeError(folder.Files()), std::nullopt);
  ASSERT_EQ(MergeError(folder.Files()), std::nullopt); // and one more start
  EXPECT_EQ(folder.Read("Halvex.ini"), Merged);
  EXPECT_EQ(folder.Read("Halvex.ini.before-reset"), first);
  EXPECT_EQ(folder.Read("Halvex.ini.before-reset.2"), second);
}

// A launch profile set aside as cut short that ends as an editor leaves a file (in the middle of a
// line, not at a block's end) is told of, naming where it went and what the profile was made anew
// from; damage no editor makes is repaired without a word.
TEST(LaunchProfileSeed, AnEditThatLooksLikeACutIsToldOfAndNoOtherRepair) {
  std::string saved = SeedGameProfile + "[Game]\r\n";
  for (int key = 0; saved.size() < 6000; ++key)
    saved += "Key" + std::to_string(key) + "=value\r\n";
  const struct {
    const char* Name;
    std::string Launch;
    bool Told;
  } cases[] = {
      {"the last key deleted, no final line end",
       saved.substr(0, saved.rfind("\r\n", saved.size() - 3)), true},
      {"cut at a block's end", saved.substr(0, 4096), false},
      {"zero bytes", std::string(4096, '\0'), false},
  };
  for (const auto& test : cases) {
    GameFolderFiles folder;
    folder.Write("Halvex.ini", test.Launch);
    folder.Write("Halvex.ini.lastgood", saved);
    OverlayFiles files = folder.Files();
    std::string notice = RunOverlayMerge(files);
    EXPECT_EQ(notice, test.Told ? EditSetAsideText(files.LaunchProfile, files.DamagedCopy,
                                                   files.LastGoodCopy)
                                : "")
        << test.Name;
    EXPECT_EQ(folder.Read("Halvex.ini.damaged"), test.Launch) << test.Name;
  }
}

// A damaged launch profile that cannot be replaced (another program holds it without sharing
// its deletion) is never written into: the start says so.
TEST(LaunchProfileSeed, ADamagedProfileThatCannotBeSetAsideIsReportedAndNotWritten) {
  GameFolderFiles folder;
  folder.Write("Halvex.ini", "");
  folder.Write("Halvex.ini.lastgood", SeedGameProfile);
  std::optional<std::string> error;
  {
    // Others may read it, so its damage shows; none may move it.
    Holder holder(folder.File("Halvex.ini"), 2500, FILE_SHARE_READ);
    ASSERT_TRUE(holder.Holds());
    error = MergeError(folder.Files());
  }
  ASSERT_TRUE(error);
  EXPECT_EQ(error->rfind(folder.File("Halvex.ini") + " kann nicht ersetzt werden: ", 0), 0u)
      << *error;
  EXPECT_EQ(folder.Read("Halvex.ini"), "");
  EXPECT_FALSE(folder.Exists("Halvex.ini.halvex-tmp"));
  EXPECT_EQ(MergeError(folder.Files()), std::nullopt) << "the next start";
  EXPECT_EQ(folder.Read("Halvex.ini"), Merged);
}

} // namespace
