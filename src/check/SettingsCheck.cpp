#include "SettingsCheck.h"

#include <windows.h>

#include <optional>

#include "AnsiText.h"
#include "Exceptions.h"
#include "FileSteps.h"
#include "FolderChecks.h"
#include "LaunchProfile.h"
#include "ListNotes.h"
#include "MergeLock.h"
#include "MessageTexts.h"
#include "ProfileHealth.h"
#include "ProfileNotes.h"
#include "SettingsMerge.h"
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
// the launch profile would hold them.
class Checker {
public:
  explicit Checker(const OverlayFiles& files)
      : Files(files), LaunchExists(FileExists(files.LaunchProfile)),
        CopyLeft(FileExists(files.RollbackCopy) && !FileExists(files.FinishedNote)),
        Current(CopyLeft ? files.RollbackCopy : files.LaunchProfile),
        Damage(FindDamage(Current.FileName(), files)),
        LastGoodWhole(IsHealthyFile(files.LastGoodCopy)),
        GameDamage(DamageOfFile(files.GameProfile)), Base(BasePath()),
        Notes(ReadListNotes(files.SettingsList)) {}

  CheckReport Run();

private:
  std::string BasePath() const;
  void CheckFiles();
  void CheckLaunchProfile();
  void CheckLine(SettingsMerge& merge, const SettingsEntry& entry);
  std::string RepeatedKeyHint(const SettingsMerge& merge, const SettingsEntry& entry) const;
  std::string Skipped(const SettingsMerge& merge, const SettingsEntry& entry) const;
  std::optional<std::string> CurrentValue(const SettingsEntry& entry) const;
  void Stop(int line, const std::exception& error);
  std::string LineNote(int line) const {
    auto note = Notes.ByLine.find(line);
    return note == Notes.ByLine.end() ? "" : note->second;
  }
  void Summarise();

  OverlayFiles Files;
  bool LaunchExists;
  bool CopyLeft;            // a cut-short start left its rollback copy
  TIniFile Current;         // the launch profile as the next start finds it
  ProfileDamage Damage;     // of Current: the next start sets it aside and restores or seeds anew
  bool LastGoodWhole;       // a whole last good copy is there to restore
  ProfileDamage GameDamage; // of the game profile: the merge stops before its first line
  TIniFile Base;            // what the next start applies the list to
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
    if (GameDamage != ProfileDamage::None)
      RequireReadableGameProfile(Files); // raises, as the launcher's merge does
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

// The profile the next start's merge begins from: the launch profile, put back from a cut-short
// start's copy, restored from the last good copy, or copied from the game profile.
std::string Checker::BasePath() const {
  if (Damage != ProfileDamage::None)
    return LastGoodWhole ? Files.LastGoodCopy : Files.GameProfile;
  if (!LaunchExists && !CopyLeft)
    return Files.GameProfile;
  return Current.FileName();
}

// What the next start finds before it reads the list: a missing game profile, a copy left by a
// cut-short start, the folder, the launch profile's state.
void Checker::CheckFiles() {
  if (Notes.Encoding != TextEncoding::Ansi)
    Report.Lines.push_back("The settings list is " + std::string(EncodingName(Notes.Encoding)) +
                           ": it is read as such and converted to the system's code page (" +
                           std::to_string(GetACP()) + ").");
  if (!FileExists(Files.GameProfile)) {
    Report.Lines.push_back("The game profile " + Files.GameProfile +
                           " is missing: no line can take effect, and no launch profile is made.");
    Report.Status = CheckStatus::Stopped;
  }
  if (GameDamage != ProfileDamage::None)
    Report.Lines.push_back("The game profile " + Files.GameProfile + " is damaged: " +
                           DamageText(GameDamage, ReadWholeFile(Files.GameProfile).value_or("")) +
                           ". The launcher never copies it into " + Files.LaunchProfile +
                           " and applies no line while it is so; let the game make it anew, or "
                           "put back a copy of your own.");
  if (CopyLeft)
    Report.Lines.push_back(Files.RollbackCopy +
                           " was left by a start that was cut short: the next start puts it back"
                           " as " +
                           Files.LaunchProfile +
                           " before it applies the list, so the lines below compare with it.");
  for (const std::string& line : CheckFolder(Files))
    Report.Lines.push_back(line);
  CheckLaunchProfile();
}

void Checker::CheckLaunchProfile() {
  for (const std::string& line : LaunchProfileNotes(Files))
    Report.Lines.push_back(line);
  if (Damage == ProfileDamage::None)
    return;
  Report.Lines.push_back(Current.FileName() + " is damaged: " +
                         DamageText(Damage, ReadWholeFile(Current.FileName()).value_or("")) +
                         ". The next start sets it aside as " + Files.DamagedCopy + ", " +
                         (LastGoodWhole ? "restores the last good copy " + Files.LastGoodCopy
                                        : "copies " + Files.GameProfile + " anew") +
                         " and applies the list to it, so the lines below compare with that.");
}

void Checker::CheckLine(SettingsMerge& merge, const SettingsEntry& entry) {
  std::string head = "line " + std::to_string(merge.LineNumber()) + ": [" + Shown(entry.Section) +
                     "] " + Shown(entry.Key) + " = " + Quote(entry.Value) + ": ";
  if (!merge.GameHasKey(entry)) {
    ++SkippedLines;
    Report.Lines.push_back(head + Skipped(merge, entry) + LineNote(merge.LineNumber()));
    return;
  }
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
  if (!LaunchExists && !CopyLeft && FileExists(Files.GameProfile) &&
      !CreateFilesDenied(Files.Folder))
    Report.Lines.push_back(Files.LaunchProfile +
                           " does not exist yet: the first start will create"
                           " it as a copy of " +
                           Files.GameProfile + ".");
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
  CheckReport report = Checker(files).Run();
  if (!lock.Held())
    report.Lines.insert(report.Lines.begin(), LockLine(lock));
  return report;
}
