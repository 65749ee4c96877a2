// The forms a hand-edited or old profile takes, through the real profile service: what its
// rewrite keeps, what a start with a one-line list does with each, and what the checker said of
// it first. A form the rewrite keeps or drops harmlessly is applied with no box; a form whose
// entry the rewrite drops is refused with a box that names the entry, and the checker foresaw it.
#include <gtest/gtest.h>

#include <windows.h>

#include "MessageTexts.h"
#include "ProfileDamage.h"
#include "SettingsCheck.h"
#include "StartRun.h"
#include "TestFiles.h"
#include "Utf16Text.h"
#include "WideText.h"

namespace {

const std::string ServiceList = "Net Name Wolf\r\n";

struct FormCase {
  const char* Name;
  std::string Profile; // a whole launch profile in this form, ASCII
  const char* Lost;    // the entry Wine's rewrite drops, named; nullptr for none
};

const std::string Head = "[Engine]\r\nGamma=1.0\r\n";
const std::string Tail = "[Net]\r\nName=Player\r\nMaxRate=10000\r\n";

const FormCase FormCases[] = {
    {"Ctrl-Z at the end", Head + Tail + "\x1a", nullptr},
    {"a Ctrl-Z line", Head + "\x1a\r\n" + Tail, nullptr},
    {"a form-feed line", Head + "\f\r\n" + Tail, nullptr},
    {"a vertical tab line", Head + "\v\r\n" + Tail, nullptr},
    {"a key between blanks", Head + "\f Brightness \v= 0.5\x1a\r\n" + Tail, nullptr},
    {"Key = Value", Head + "Brightness = 0.5\r\n" + Tail, nullptr},
    {"indented keys", Head + "   Brightness=0.5\r\n\tContrast=2\r\n" + Tail, nullptr},
    {"a broken section line", Head + "[Video\r\nMode=1\r\n" + Tail, nullptr},
    {"comments", "; saved by hand\r\n" + Head + ";note\r\n" + Tail, nullptr},
    {"a section twice", Head + Tail + "[Engine]\r\nContrast=2\r\n", nullptr},
    {"no final line end", Head + Tail.substr(0, Tail.size() - 2), nullptr},
    {"LF line ends", "[Engine]\nGamma=1.0\n[Net]\nName=Player\nMaxRate=10000\n", nullptr},
    {"CR line ends", "[Engine]\rGamma=1.0\r[Net]\rName=Player\rMaxRate=10000\r", nullptr},
    {"a 70 KB line", Head + "Long=" + std::string(70000, 'x') + "\r\n" + Tail, nullptr},
    {"an empty section name", Head + "[]\r\nKey=1\r\n" + Tail, "[]"},
    {"two keys without a name", Head + "=a\r\n=b\r\n" + Tail, "[Engine] =b"},
};

// What the profile service's own rewrite of the profile loses: one value written into a copy.
std::vector<std::string> LostByTheService(const TempFolder& folder, const std::string& profile) {
  folder.Write("service.ini", profile);
  WritePrivateProfileStringW(L"Net", L"Name", L"Wolf", Wide(folder.File("service.ini")).c_str());
  return LostEntries(profile, FactsOfBytes(folder.Read("service.ini")));
}

// The report's lines as one text.
std::string Report(const OverlayFiles& files) {
  std::string report;
  for (const std::string& line : CheckSettings(files).Lines)
    report += line + "\n";
  return report;
}

TEST(ProfileService, EachFormIsAppliedOrRefusedByNameAndTheCheckerSaidSoFirst) {
  for (const FormCase& form : FormCases)
    for (bool utf16 : {false, true}) {
      std::string what = std::string(form.Name) + (utf16 ? ", UTF-16" : ", ANSI");
      std::string before = utf16 ? AsciiAsUtf16(form.Profile) : form.Profile;
      TempFolder folder("halvex forms");
      LayOut(folder, {{"TacticalOps.ini", SharedGameProfile},
                      {"Halvex.ini", before},
                      {"Halvex.settings", ServiceList}});
      OverlayFiles files = OverlayFiles::In(folder.Path());
      std::vector<std::string> lost = LostByTheService(folder, before);
      if (!form.Lost) {
        EXPECT_EQ(lost, std::vector<std::string>{}) << what;
      } else if (!lost.empty()) {
        EXPECT_EQ(lost.front(), form.Lost) << what;
      }
      std::string report = Report(files);
      StartOutcome outcome = RunStart(folder.Path());
      if (lost.empty()) { // a Wine or Windows whose service keeps the entry applies the list
        EXPECT_EQ(outcome.What, Raised::Nothing) << what << ": " << outcome.Message;
        EXPECT_EQ(ProfileValue(files.LaunchProfile, "Net", "Name"), "Wolf") << what;
        EXPECT_EQ(LostEntries(before, FactsOfBytes(folder.Read("Halvex.ini"))),
                  std::vector<std::string>{})
            << what;
        EXPECT_TRUE(Contains(report, "line 1: [Net] Name = \"Wolf\": would be written"))
            << what << "\n"
            << report;
        continue;
      }
      std::string named = LostEntryText(lost.front(), files.LaunchProfile);
      EXPECT_EQ(outcome.What, Raised::ListNotApplied) << what << ": " << outcome.Message;
      EXPECT_TRUE(Contains(outcome.Message, named)) << what << ": " << outcome.Message;
      EXPECT_TRUE(Contains(outcome.Message, ChangeLineText(files.LaunchProfile)))
          << outcome.Message;
      EXPECT_EQ(folder.Read("Halvex.ini"), before) << what;
      EXPECT_TRUE(Contains(report, "the merge would stop here with the message \"" +
                                       WithFullStop(outcome.Message) + "\""))
          << what << "\n"
          << report;
      EXPECT_FALSE(Contains(report, "line 1:")) << what << "\n" << report;
    }
}

// A game profile that ends in Ctrl-Z starts the game on a first start, with the list; one with
// a line the service drops refuses it, names the line and asks for a change, not a retry.
TEST(ProfileService, AFirstStartFromAGameProfileInEachForm) {
  struct {
    const char* Name;
    std::string Game;
    const char* Lost;
  } cases[] = {
      {"Ctrl-Z at the end", SharedGameProfile + "\x1a", nullptr},
      {"a form-feed line", "\f\r\n" + SharedGameProfile, nullptr},
      {"an empty section name", SharedGameProfile + "[]\r\nKey=1\r\n", "[]"},
  };
  for (const auto& test : cases) {
    TempFolder folder("halvex first forms");
    LayOut(folder, {{"TacticalOps.ini", test.Game}, {"Halvex.settings", ServiceList}});
    OverlayFiles files = OverlayFiles::In(folder.Path());
    std::vector<std::string> lost = LostByTheService(folder, test.Game);
    if (!test.Lost) {
      EXPECT_EQ(lost, std::vector<std::string>{}) << test.Name;
    } else if (!lost.empty()) {
      EXPECT_EQ(lost.front(), test.Lost) << test.Name;
    }
    std::string report = Report(files);
    StartOutcome outcome = RunStart(folder.Path());
    if (lost.empty()) {
      EXPECT_EQ(outcome.What, Raised::Nothing) << test.Name << ": " << outcome.Message;
      EXPECT_EQ(ProfileValue(files.LaunchProfile, "Net", "Name"), "Wolf") << test.Name;
      continue;
    }
    EXPECT_EQ(outcome.What, Raised::GameNotStarted) << test.Name;
    EXPECT_FALSE(folder.Exists("Halvex.ini")) << test.Name;
    EXPECT_EQ(outcome.Message,
              CreateErrorText(files.LaunchProfile,
                              BuiltDamagedText() + LostEntryText(lost.front(), files.GameProfile)))
        << test.Name;
    EXPECT_EQ(outcome.Change, ChangeLineText(files.GameProfile)) << test.Name;
    std::string box = GameNotStartedText(outcome.Message, outcome.Change);
    EXPECT_TRUE(Contains(report, "with the message \"" + WithFullStop(box) + "\"")) << report;
  }
}

} // namespace
