#include "SettingsCheck.h"

#include <windows.h>

#include <optional>

#include "AnsiText.h"
#include "DryRun.h"
#include "Exceptions.h"
#include "FileSteps.h"
#include "FolderChecks.h"
#include "ListNotes.h"
#include "MergeLock.h"
#include "MessageTexts.h"
#include "PlanNotes.h"
#include "SettingsMerge.h"
#include "StartSteps.h"
#include "Suggestions.h"
#include "SysUtils.h"

namespace {

const char* const Absent = "\x01<absent>"; // a default no profile value can be

// How long the report waits for a launcher that is applying the list in the same folder.
const DWORD LockWaitMilliseconds = 5000;

std::vector<std::string> Names(const TStringList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i)
    names.push_back(list.Get(i));
  return names;
}

// The report is UTF-8; what the files hold is ANSI text, shown through these two.
std::string Shown(const std::string& fileText) { return AnsiToUtf8(fileText); }
std::string Quote(const std::string& fileText) {
  std::string quoted = "\"";
  quoted += Shown(fileText);
  return quoted += '"';
}

std::string DidYouMean(const std::vector<std::string>& names, const char* open, const char* close) {
  std::string text;
  for (const std::string& name : names)
    text += (text.empty() ? "; did you mean " : " or ") + (open + Shown(name) + close);
  return text.empty() ? text : text + "?";
}

// Tells what the merge does with each line, remembering the values earlier lines wrote, as
// the launch profile would hold them. What the next start does before the list is its plan, read
// from the same folder reading the launcher would take.
class Checker {
public:
  Checker(const OverlayFiles& files, const FolderReading& folder, const Plan& start)
      : Files(files), Folder(folder), Start(start), Base(start.Base.Path),
        Notes(ReadListNotes(files.SettingsList)) {}

  CheckReport Run();

private:
  void CheckFiles();
  void RaiseAsTheStartWould() const;
  void ForeseeTheBuildsJudgement() const;
  void CheckLine(SettingsMerge& merge, const SettingsEntry& entry);
  std::string RepeatedKeyHint(const SettingsMerge& merge, const SettingsEntry& entry) const;
  std::string Skipped(const SettingsMerge& merge, const SettingsEntry& entry) const;
  std::optional<std::string> CurrentValue(const SettingsEntry& entry) const;
  void Stop(int line, const std::exception& error);
  std::string LineNote(int line) const {
    auto note = Notes.ByLine.find(line);
    return note == Notes.ByLine.end() ? "" : note->second;
  }
  void Add(const std::string& line) {
    if (!line.empty())
      Report.Lines.push_back(line);
  }
  void Summarise();

  const OverlayFiles& Files;
  const FolderReading& Folder;
  const Plan& Start;
  TIniFile Base; // what the next start applies the list to
  ListNotes Notes;
  CheckReport Report;
  std::vector<SettingsEntry> Written; // values earlier lines would write
  int WouldWrite = 0, Unchanged = 0, SkippedLines = 0;
  std::optional<int> StoppedAt;
};

CheckReport Checker::Run() {
  CheckFiles();
  int line = 0;
  try {
    RaiseAsTheStartWould();
    ForeseeTheBuildsJudgement();
    SettingsMerge merge(Files);
    SettingsEntry entry;
    while (true) {
      line = merge.LineNumber() + 1;
      if (!merge.Next(entry))
        break;
      CheckLine(merge, entry);
    }
    merge.Finish();
  } catch (const std::exception& error) {
    Stop(line, error);
  }
  Summarise();
  return Report;
}

// A plan that stops before the list raises what the start would show the player.
void Checker::RaiseAsTheStartWould() const {
  if (const PlanStep* refuse = Start.Find(Step::Refuse))
    throw EFCreateError(GameNotStartedText(refuse->Message, refuse->Change));
  if (const PlanStep* stop = Start.Find(Step::StopMerge))
    throw EFOpenError(stop->Message);
}

// The start's build tried on a copy outside the folder: a result the start would refuse stops the
// report before its lines, with the start's own box.
void Checker::ForeseeTheBuildsJudgement() const {
  try {
    DryRunBuild(Start, Files);
  } catch (const EFCreateError& refused) {
    throw EFCreateError(GameNotStartedText(refused.Message, refused.Change));
  }
}

// What the next start does before it reads the list, its findings first (or that all is well);
// then the list's encoding and what the folder and its profiles tell.
void Checker::CheckFiles() {
  for (const std::string& line :
       StartNotes(Folder, Start, Files, CreateFilesDenied(Files.Folder) == 0))
    Add(line);
  if (!Folder.Game.Present)
    Report.Status = CheckStatus::Stopped;
  if (Notes.Encoding != TextEncoding::Ansi)
    Add("The settings list is " + std::string(EncodingName(Notes.Encoding)) +
        ": it is read as such and converted to the system's code page (" +
        std::to_string(GetACP()) + ").");
  for (const std::string& line : CheckFolder(Files, Folder, Start))
    Add(line);
  for (const std::string& line : LaunchProfileNotes(Folder, Files))
    Add(line);
}

void Checker::CheckLine(SettingsMerge& merge, const SettingsEntry& entry) {
  std::string head = "line " + std::to_string(merge.LineNumber()) + ": [" + Shown(entry.Section) +
                     "] " + Shown(entry.Key) + " = " + Quote(entry.Value) + ": ";
  if (!merge.GameHasKey(entry)) {
    ++SkippedLines;
    Report.Lines.push_back(head + Skipped(merge, entry) + LineNote(merge.LineNumber()));
    return;
  }
  // A list the plan says stops at its first written line (a read-only launch profile).
  if (const PlanStep* apply = Start.Find(Step::ApplyList); apply && !apply->Message.empty())
    throw EIniFileException(apply->Message);
  std::optional<std::string> current = CurrentValue(entry);
  if (current == entry.Value) {
    ++Unchanged;
    head += "unchanged, already that value";
  } else {
    ++WouldWrite;
    head += "would be written" +
            (current ? " (replaces " + Quote(*current) + ")" : std::string(" (new key)"));
  }
  Report.Lines.push_back(head + RepeatedKeyHint(merge, entry) + LineNote(merge.LineNumber()));
  Written.push_back(entry);
}

// Profiles repeat some keys on purpose, one entry per line (ServerPackages, Paths, ...). A list
// line reaches only the first of them.
std::string Checker::RepeatedKeyHint(const SettingsMerge& merge, const SettingsEntry& entry) const {
  TStringList keys;
  merge.GameProfile().ReadSection(entry.Section, keys);
  int count = 0;
  for (int i = 0; i < keys.Count(); ++i)
    count += SameTextIgnoringCase(keys.Get(i), entry.Key) ? 1 : 0;
  if (count < 2)
    return "";
  return "; the game profile has " + Shown(entry.Key) + " " + std::to_string(count) +
         " times in [" + Shown(entry.Section) +
         "]: only the first is replaced, and a list line cannot add a repeated entry";
}

std::string Checker::Skipped(const SettingsMerge& merge, const SettingsEntry& entry) const {
  TStringList keys;
  merge.GameProfile().ReadSection(entry.Section, keys);
  if (keys.Count() == 0) {
    TStringList sections;
    merge.GameProfile().ReadSections(sections);
    return "skipped, the game profile has no section [" + Shown(entry.Section) + "]" +
           DidYouMean(ClosestNames(entry.Section, Names(sections)), "[", "]");
  }
  return "skipped, the game profile has no key " + Shown(entry.Key) + " in [" +
         Shown(entry.Section) + "]" + DidYouMean(ClosestNames(entry.Key, Names(keys)), "", "");
}

// The value the launch profile holds for the entry's key before this line, as the next start
// finds or makes it.
std::optional<std::string> Checker::CurrentValue(const SettingsEntry& entry) const {
  for (auto earlier = Written.rbegin(); earlier != Written.rend(); ++earlier)
    if (SameTextIgnoringCase(earlier->Section, entry.Section) &&
        SameTextIgnoringCase(earlier->Key, entry.Key))
      return earlier->Value;
  std::string value = Base.ReadString(entry.Section, entry.Key, Absent);
  if (value == Absent)
    return std::nullopt;
  return value;
}

void Checker::Stop(int line, const std::exception& error) {
  StoppedAt = line;
  std::string where = line > 0 ? "line " + std::to_string(line) + ": " : "";
  Report.Lines.push_back(where + "the merge would stop here with the message \"" +
                         WithFullStop(error.what()) + "\"");
  Report.Status = CheckStatus::Stopped;
}

void Checker::Summarise() {
  std::string summary = "Summary: " + std::to_string(WouldWrite) + " would be written, " +
                        std::to_string(Unchanged) + " unchanged, " + std::to_string(SkippedLines) +
                        " skipped";
  if (StoppedAt)
    summary += "; the merge would stop early" +
               (*StoppedAt > 0 ? " at line " + std::to_string(*StoppedAt) : std::string());
  Report.Lines.push_back(summary + ".");
  if (Report.Status == CheckStatus::AllTakeEffect && SkippedLines > 0)
    Report.Status = CheckStatus::SomeSkipped;
}

// Why the report reads without the launchers' lock: a launcher kept it past the wait, or the
// lock could not be had at all (made by another account or an elevated launcher, or its name
// taken by another kind of object), in which case nothing was waited for.
std::string LockLine(const MergeLock& lock) {
  if (unsigned long error = lock.OpenError())
    return "The lock that launchers of this folder take could not be opened (" +
           SystemErrorMessage(error) +
           "); this report reads the files without waiting for a launcher that may be applying "
           "the list.";
  return "A launcher is applying the list in this folder right now; after " +
         std::to_string(LockWaitMilliseconds / 1000) +
         " s of waiting, this report reads the files as they are, and may see the launch profile "
         "half-written.";
}

} // namespace

CheckReport CheckSettings(const OverlayFiles& files) {
  // Under the launchers' own lock, so that the report never reads a launch profile that a
  // starting launcher is rewriting.
  MergeLock lock(files.Folder, LockWaitMilliseconds);
  FolderReading folder = ReadFolder(files);
  Plan start = PlanStart(folder, files);
  CheckReport report = Checker(files, folder, start).Run();
  if (!lock.Held())
    report.Lines.insert(report.Lines.begin(), LockLine(lock));
  return report;
}
