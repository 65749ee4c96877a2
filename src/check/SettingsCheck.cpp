#include "SettingsCheck.h"

#include <windows.h>

#include <optional>

#include "AnsiText.h"
#include "Exceptions.h"
#include "MessageTexts.h"
#include "SettingsMerge.h"
#include "Suggestions.h"

namespace {

const char* const Absent = "\x01<absent>"; // a default no profile value can be

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> Names(const TStringList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i)
    names.push_back(list.Get(i));
  return names;
}

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

std::string DidYouMean(const std::vector<std::string>& names, const char* open, const char* close) {
  std::string text;
  for (const std::string& name : names)
    text += (text.empty() ? "; did you mean " : " or ") + (open + name + close);
  return text.empty() ? text : text + "?";
}

// Tells what the merge does with each line, remembering the values earlier lines wrote, as
// the launch profile would hold them.
class Checker {
public:
  explicit Checker(const OverlayFiles& files)
      : Files(files), LaunchExists(FileExists(files.LaunchProfile)) {}

  CheckReport Run();

private:
  void CheckLine(SettingsMerge& merge, const SettingsEntry& entry);
  std::string Skipped(const SettingsMerge& merge, const SettingsEntry& entry) const;
  std::optional<std::string> CurrentValue(const SettingsMerge& merge,
                                          const SettingsEntry& entry) const;
  void Stop(int line, const std::exception& error);
  void Summarise();

  OverlayFiles Files;
  bool LaunchExists;
  CheckReport Report;
  std::vector<SettingsEntry> Written; // values earlier lines would write
  int WouldWrite = 0, Unchanged = 0, SkippedLines = 0;
  std::optional<int> StoppedAt;
};

CheckReport Checker::Run() {
  if (!FileExists(Files.GameProfile)) {
    Report.Lines.push_back("The game profile " + Files.GameProfile +
                           " is missing: no line can take effect, and no launch profile is made.");
    Report.Status = CheckStatus::Stopped;
  }
  int line = 0;
  try {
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

void Checker::CheckLine(SettingsMerge& merge, const SettingsEntry& entry) {
  std::string head = "line " + std::to_string(merge.LineNumber()) + ": [" + entry.Section + "] " +
                     entry.Key + " = " + Quote(entry.Value) + ": ";
  if (!merge.GameHasKey(entry)) {
    ++SkippedLines;
    Report.Lines.push_back(head + Skipped(merge, entry));
    return;
  }
  std::optional<std::string> current = CurrentValue(merge, entry);
  if (current == entry.Value) {
    ++Unchanged;
    Report.Lines.push_back(head + "unchanged, already that value");
  } else {
    ++WouldWrite;
    Report.Lines.push_back(head + "would be written" +
                           (current ? " (replaces " + Quote(*current) + ")" : " (new key)"));
  }
  Written.push_back(entry);
}

std::string Checker::Skipped(const SettingsMerge& merge, const SettingsEntry& entry) const {
  TStringList keys;
  merge.GameProfile().ReadSection(entry.Section, keys);
  if (keys.Count() == 0) {
    TStringList sections;
    merge.GameProfile().ReadSections(sections);
    return "skipped, the game profile has no section [" + entry.Section + "]" +
           DidYouMean(ClosestNames(entry.Section, Names(sections)), "[", "]");
  }
  return "skipped, the game profile has no key " + entry.Key + " in [" + entry.Section + "]" +
         DidYouMean(ClosestNames(entry.Key, Names(keys)), "", "");
}

// The value the launch profile holds for the entry's key before this line (the game profile's
// when the launch profile does not exist yet, since the first start copies it).
std::optional<std::string> Checker::CurrentValue(const SettingsMerge& merge,
                                                 const SettingsEntry& entry) const {
  for (auto earlier = Written.rbegin(); earlier != Written.rend(); ++earlier)
    if (SameTextIgnoringCase(earlier->Section, entry.Section) &&
        SameTextIgnoringCase(earlier->Key, entry.Key))
      return earlier->Value;
  const TIniFile& source = LaunchExists ? merge.LaunchProfile() : merge.GameProfile();
  std::string value = source.ReadString(entry.Section, entry.Key, Absent);
  if (value == Absent)
    return std::nullopt;
  return value;
}

void Checker::Stop(int line, const std::exception& error) {
  StoppedAt = line;
  std::string where = line > 0 ? "line " + std::to_string(line) + ": " : "";
  Report.Lines.push_back(where + "the merge would stop here with the message " +
                         Quote(WithFullStop(error.what())));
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
  if (!LaunchExists && FileExists(Files.GameProfile))
    Report.Lines.push_back(Files.LaunchProfile +
                           " does not exist yet: the first start will create"
                           " it as a copy of " +
                           Files.GameProfile + ".");
  if (Report.Status == CheckStatus::AllTakeEffect && SkippedLines > 0)
    Report.Status = CheckStatus::SomeSkipped;
}

} // namespace

CheckReport CheckSettings(const OverlayFiles& files) { return Checker(files).Run(); }
