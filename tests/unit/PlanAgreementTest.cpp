// What the checker says the next start will do is what the start then does: for each folder
// state, the checker's report is read first, then a start runs with its file steps recorded, and
// each kind of step appears in the one exactly when it appears in the other.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <optional>

#include "Exceptions.h"
#include "OverlayMerge.h"
#include "RecordingFileSystem.h"
#include "SettingsCheck.h"
#include "TestFiles.h"

namespace {

// Four sections. Its first 30 bytes, which several cases below cut to, are 21 for [Engine] and its
// entry, 7 for the [Net] line, and the "Na" of Name, so the cut ends inside a line and keeps two
// section lines.
const std::string AgreedGame = "[Engine]\r\nGamma=1.0\r\n[Net]\r\nName=Player\r\n"
                               "[Audio]\r\nVolume=5\r\n[Input]\r\nX=1\r\n";
// A fifth section that the game profile lacks, so a profile built from the saves differs from one
// built from the game profile.
const std::string AgreedSave = AgreedGame + "[Game]\r\nFavourite=Tiger\r\n";
// Built by count, since a string made from a plain literal would end at the first zero byte.
const std::string AgreedZeros = std::string(300, '\0');

struct AgreedCase {
  const char* Name;
  std::function<void(const TempFolder&)> LayOut;
  const char* Held = nullptr; // a file another program holds through the check and the start
};

// An empty string means the file is not written at all, so a case that needs a missing profile
// passes "" and none gets an empty one from here. The list is written in each case, asking for
// Gamma 2 where the game profile holds 1.0.
void Files(const TempFolder& folder, const std::string& game, const std::string& launch = "") {
  if (!game.empty())
    folder.Write("TacticalOps.ini", game);
  if (!launch.empty())
    folder.Write("Halvex.ini", launch);
  folder.Write("Halvex.settings", "Engine Gamma 2\r\n");
}

// No case states an expected outcome: the test asks only that the checker and the start agree on
// it. A case that ends after its layout leaves Held null, and nothing is held.
const AgreedCase AgreedCases[] = {
    {"no launch profile", [](const TempFolder& f) { Files(f, AgreedGame); }},
    {"a whole launch profile", [](const TempFolder& f) { Files(f, AgreedGame, AgreedSave); }},
    // Lines the profile service drops when it rewrites a file (under Wine): refused by name.
    {"a launch profile with a line the service drops",
     [](const TempFolder& f) { Files(f, AgreedGame, AgreedSave + "[]\r\nKey=1\r\n"); }},
    {"a first start from a game profile with a line the service drops",
     [](const TempFolder& f) { Files(f, AgreedGame + "=a\r\n=b\r\n"); }},
    {"a launch profile ending in Ctrl-Z",
     [](const TempFolder& f) { Files(f, AgreedGame, AgreedSave + "\x1a"); }},
    {"a damaged one with a whole last good copy",
     [](const TempFolder& f) {
       Files(f, AgreedGame, AgreedZeros);
       f.Write("Halvex.ini.lastgood", AgreedSave);
     }},
    {"a damaged one with a damaged last good copy",
     [](const TempFolder& f) {
       // With both damaged, the game profile is the only whole base left to build from.
       Files(f, AgreedGame, AgreedZeros);
       f.Write("Halvex.ini.lastgood", AgreedZeros);
     }},
    {"a whole launch profile, the last good copy held",
     [](const TempFolder& f) {
       // The copy is older than the launch profile, so the two differ and the start would have a
       // reason to renew it if it were not held.
       Files(f, AgreedGame, AgreedSave);
       f.Write("Halvex.ini.lastgood", AgreedGame);
     },
     "Halvex.ini.lastgood"},
    {"a launch profile ending mid-line, the last good copy held",
     [](const TempFolder& f) {
       Files(f, AgreedGame, AgreedSave.substr(0, 30));
       f.Write("Halvex.ini.lastgood", AgreedSave);
     },
     "Halvex.ini.lastgood"},
    {"a read-only launch profile that looks cut short",
     [](const TempFolder& f) {
       // The same bytes and last good copy as in the case "cut short of the last good copy" below.
       // Only the read-only mark differs, and with it the start builds from the launch profile
       // itself instead of setting it aside.
       Files(f, AgreedGame, AgreedSave.substr(0, 30));
       f.Write("Halvex.ini.lastgood", AgreedSave);
       f.SetReadOnly("Halvex.ini");
     }},
    {"an earlier version's copy and note beside a whole launch profile",
     [](const TempFolder& f) {
       Files(f, AgreedGame, AgreedSave);
       f.Write("Halvex.ini.bak", AgreedGame);
       f.Write("Halvex.ini.bak.done", "finished\r\n");
     }},
    {"an earlier version's copy beside a cut launch profile",
     [](const TempFolder& f) {
       Files(f, AgreedGame, AgreedSave.substr(0, 30));
       f.Write("Halvex.ini.bak", AgreedSave);
       f.Write("Halvex.ini.lastgood", AgreedSave);
     }},
    {"an earlier version's note alone, the launcher's leftovers, a zeroed launch profile",
     [](const TempFolder& f) {
       // The leftover has the very name the new profile is built under, so it has to go before the
       // build begins.
       Files(f, AgreedGame, AgreedZeros);
       f.Write("Halvex.ini.bak.done", "finished\r\n");
       f.Write("Halvex.ini.halvex-tmp", "[Engine]\r\n");
     }},
    {"an earlier version's copy, held",
     [](const TempFolder& f) {
       Files(f, AgreedGame, AgreedSave);
       f.Write("Halvex.ini.bak", AgreedSave);
     },
     "Halvex.ini.bak"},
    {"a launch profile cut short of the last good copy",
     [](const TempFolder& f) {
       Files(f, AgreedGame, AgreedSave.substr(0, 30));
       f.Write("Halvex.ini.lastgood", AgreedSave);
     }},
    {"an older install's launch profile, made without the game profile, no last good copy",
     [](const TempFolder& f) {
       // The game profile gets Section0 to Section11 and the launch profile only Section1. The gap
       // of 1 to 12 shows against the game profile alone, as there is no last good copy to measure
       // by.
       std::string manySections;
       for (int i = 0; i < 12; ++i)
         manySections += "[Section" + std::to_string(i) + "]\r\nKey=v\r\n";
       Files(f, manySections, "[Section1]\r\nKey=2\r\n");
     }},
    {"a read-only launch profile with no last good copy",
     [](const TempFolder& f) {
       Files(f, AgreedGame, "[Engine]\r\nGamma=1.0\r\n");
       f.SetReadOnly("Halvex.ini");
     }},
    {"a launch profile trimmed by hand",
     [](const TempFolder& f) {
       // One section of the last good copy's five, but the text ends with a whole line, unlike the
       // 30-byte cuts, which end mid-line.
       Files(f, AgreedGame, "[Engine]\r\nGamma=1.0\r\n");
       f.Write("Halvex.ini.lastgood", AgreedSave);
     }},
    {"a read-only launch profile",
     [](const TempFolder& f) {
       Files(f, AgreedGame, AgreedSave);
       f.SetReadOnly("Halvex.ini");
     }},
    {"a damaged game profile", [](const TempFolder& f) { Files(f, AgreedZeros, AgreedSave); }},
    {"a damaged game profile and no launch profile",
     [](const TempFolder& f) { Files(f, AgreedZeros); }},
    {"a damaged launch and game profile",
     [](const TempFolder& f) { Files(f, AgreedZeros, AgreedZeros); }},
    {"a damaged launch profile and no game profile",
     [](const TempFolder& f) { Files(f, "", AgreedZeros); }},
    {"a launch profile in UTF-16",
     [](const TempFolder& f) { Files(f, AgreedGame, AsciiAsUtf16(AgreedSave)); }},
    {"no launch profile, a whole last good copy",
     [](const TempFolder& f) {
       // A missing launch profile counts as a first start even here: the base is the game profile,
       // not the last good copy.
       Files(f, AgreedGame);
       f.Write("Halvex.ini.lastgood", AgreedSave);
     }},
    {"a read-only last good copy",
     [](const TempFolder& f) {
       Files(f, AgreedGame, AgreedSave);
       f.Write("Halvex.ini.lastgood", AgreedGame);
       f.SetReadOnly("Halvex.ini.lastgood");
     }},
    {"a read-only leftover of the launcher's by the exact name",
     [](const TempFolder& f) {
       // Windows refuses to delete a file marked read-only, so this leftover takes more than a
       // plain delete to remove.
       Files(f, AgreedGame, AgreedSave);
       f.Write("Halvex.ini.halvex-tmp", "[Engine]\r\n");
       f.SetReadOnly("Halvex.ini.halvex-tmp");
     }},
};

// The kinds of step a start can take before the list, as the record of its file steps shows
// them, and as the checker's report words them.
struct Kind {
  const char* Name;
  std::function<bool(const RecordingFileSystem&, const std::string& raised)> Done;
  std::function<bool(const std::string& report)> Said;
};

// What a start raised begins so when it refused to start the game (EFCreateError).
const std::string Refused = "refused: ";

// Each entry is tested against each folder state, so Said and Done must both hold or both fail
// there. Where Done returns false outright, the entry is a ban: no report may contain those words.
const Kind Kinds[] = {
    {"refuse the profile built, naming the line it lacks",
     [](const RecordingFileSystem&, const std::string& raised) {
       return Contains(raised, "ihm fehlt");
     },
     [](const std::string& report) { return Contains(report, "ihm fehlt"); }},
    {"set a damaged launch profile aside",
     [](const RecordingFileSystem& r, const std::string&) {
       // Two ways to the same end: a copy made under a temporary name when a new profile will
       // replace the damaged one, or a plain move when there is nothing to build from.
       return r.IndexOf("copy Halvex.ini>Halvex.ini.damaged.halvex-tmp") >= 0 ||
              r.IndexOf("move Halvex.ini>Halvex.ini.damaged") >= 0;
     },
     [](const std::string& report) {
       return Contains(report, "The next start sets it aside as") ||
              Contains(report, "The next start moves it aside as");
     }},
    {"build the launch profile from the last good copy",
     [](const RecordingFileSystem& r, const std::string&) {
       // The base is copied to the temporary name, not over the launch profile, so the source in
       // the step tells this kind from the copy of the game profile below.
       return r.IndexOf("copy Halvex.ini.lastgood>Halvex.ini.halvex-tmp") >= 0;
     },
     [](const std::string& report) {
       return Contains(report, "builds it anew from the last good copy");
     }},
    {"copy the game profile",
     [](const RecordingFileSystem& r, const std::string&) {
       return r.IndexOf("copy TacticalOps.ini>Halvex.ini.halvex-tmp") >= 0;
     },
     [](const std::string& report) {
       // Three wordings for one file step, as the report words it by the reason for the copy. A
       // new wording in the checker has to be added here, or the two sides will seem to disagree.
       return Contains(report, "builds it anew from TacticalOps.ini") ||
              Contains(report, "the first start will create it as a copy of") ||
              Contains(report, "the next start makes it anew as a copy of TacticalOps.ini");
     }},
    {"remove a leftover",
     [](const RecordingFileSystem& r, const std::string&) {
       // Only the first step counts, so a temporary deleted later in the run is not taken for a
       // leftover. The empty check must come first, as a start may record no steps. The rfind from
       // position 0 tests for a prefix.
       return !r.Steps.empty() && r.Steps[0].rfind("delete Halvex.ini", 0) == 0 &&
              Contains(r.Steps[0], ".halvex-tmp");
     },
     [](const std::string& report) {
       return Contains(report, "was left by a start that was cut short");
     }},
    {"refuse, and not start the game",
     [](const RecordingFileSystem&, const std::string& raised) {
       return raised.rfind(Refused, 0) == 0;
     },
     [](const std::string& report) { return Contains(report, "Das Spiel wurde nicht gestartet"); }},
    {"stop, and start the game",
     [](const RecordingFileSystem&, const std::string& raised) {
       // The text raised has three forms: empty when the start ran through, with the prefix when
       // it refused, and without it when the merge stopped but the game may start. This kind takes
       // the third, the one above the second.
       return !raised.empty() && raised.rfind(Refused, 0) != 0;
     },
     [](const std::string& report) {
       // The sentence that the game was not started decides between the two kinds, so a report
       // with both texts counts as a refusal.
       return Contains(report, "the merge would stop here") &&
              !Contains(report, "Das Spiel wurde nicht gestartet");
     }},
    {"advise deleting a file, which may hold the game's saves: no state needs it",
     [](const RecordingFileSystem&, const std::string&) { return false; },
     [](const std::string& report) {
       return Contains(report, "Delete") || Contains(report, "delete");
     }},
    {"advise a restore by hand, which no state needs: the start repairs what is cut short",
     [](const RecordingFileSystem&, const std::string&) { return false; },
     [](const std::string& report) { return Contains(report, "--restore"); }},
};

TEST(PlanAgreement, TheCheckerSaysWhatTheStartDoes) {
  for (const AgreedCase& test : AgreedCases) {
    SCOPED_TRACE(test.Name);
    TempFolder folder("halvex agreement");
    test.LayOut(folder);
    // Declared after the folder, so it is destroyed first and the file is released before the
    // folder goes. If the hold fails, the ASSERT ends the whole test, not just this case, since
    // the state would not be the one named.
    std::optional<HeldFile> held;
    if (test.Held) {
      ASSERT_TRUE(held.emplace(folder.File(test.Held)).Holds());
    }
    OverlayFiles files = OverlayFiles::In(folder.Path());
    std::string report;
    // The checker has to run before the start, which changes the files the report is about.
    for (const std::string& line : CheckSettings(files).Lines) {
      report += line + "\n";
      // Files of the folder by their names: a box's text, quoted whole, alone keeps the path.
      if (line.find("with the message \"") == std::string::npos) {
        EXPECT_EQ(line.find(folder.Path()), std::string::npos) << line;
      }
    }

    RecordingFileSystem record;
    std::string raised;
    {
      // The block confines the recording to the start itself. The record is declared outside it,
      // as it must outlive this object and is read afterwards.
      UsingFileSystem using_(record);
      try {
        RunOverlayMerge(files);
      } catch (const EFCreateError& error) {
        // The handler for EFCreateError stands before the one for Exception, its base, which would
        // otherwise catch it and lose the prefix that marks a refusal.
        raised = Refused + error.Message;
      } catch (const Exception& error) {
        raised = error.Message;
      }
    }
    // Joined only for the failure message; the kinds read the record itself.
    std::string steps;
    for (const std::string& step : record.Steps)
      steps += step + "\n";
    // Comparing for equality catches both errors: a step taken but not announced, and one
    // announced but not taken. EXPECT lets the remaining kinds run after a mismatch.
    for (const Kind& kind : Kinds)
      EXPECT_EQ(kind.Said(report), kind.Done(record, raised))
          << "the checker and the start disagree on: " << kind.Name << "\nthe checker:\n"
          << report << "the start's steps:\n"
          << steps << "raised: " << raised;
    // What an earlier version left is told of, and never touched.
    for (const char* earlier : {"Halvex.ini.bak", "Halvex.ini.bak.done"}) {
      if (!folder.Exists(earlier))
        continue;
      EXPECT_TRUE(Contains(report, earlier)) << report;
      EXPECT_TRUE(Contains(report, "this launcher never reads, moves or removes it")) << report;
      // The added space lets a name at the end of a step match as a whole word: "delete
      // Halvex.ini.bak" becomes "delete Halvex.ini.bak " and is found, while "Halvex.ini.bak.done"
      // does not match the shorter name. The other two checks find the name as target or source of
      // a copy or move, where ">" adjoins it.
      for (const std::string& step : record.Steps)
        EXPECT_FALSE(Contains(step + " ", std::string(" ") + earlier + " ") ||
                     Contains(step, std::string(">") + earlier) ||
                     Contains(step, std::string(earlier) + ">"))
            << step;
    }
  }
}

} // namespace
