#include "PlanNotes.h"

#include <windows.h>

#include <cstdio>

#include "WideText.h"

namespace {

// When the file was last written, in local time ("2026-12-15 21:04"); empty when unknown.
std::string LastWritten(const ProfileReading& file) {
  FILETIME written{DWORD(file.LastWritten), DWORD(file.LastWritten >> 32)}, local;
  SYSTEMTIME time;
  if (!file.LastWritten || !FileTimeToLocalFileTime(&written, &local) ||
      !FileTimeToSystemTime(&local, &time))
    return "";
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", time.wYear, time.wMonth, time.wDay,
                time.wHour, time.wMinute);
  return text;
}

void NoteEncodings(const FolderReading& folder, std::vector<std::string>& lines) {
  for (const ProfileReading* profile : {&folder.Launch, &folder.Game})
    if (profile->Readable() && IsUtf16(profile->Facts.Encoding))
      lines.push_back(profile->Path + " is saved as " + EncodingName(profile->Facts.Encoding) +
                      ", as the game saves its profile once a value holds a letter beyond "
                      "Latin-1: that is normal, and the launcher reads and writes it as such.");
}

void NoteLastGoodCopy(const FolderReading& folder, const OverlayFiles& files,
                      std::vector<std::string>& lines) {
  if (!folder.LastGood.Present)
    return;
  std::string copy = files.LastGoodCopy + " is the last good copy, " + files.LaunchProfile +
                     " as the game left it (" + LastWritten(folder.LastGood) + ")";
  if (!folder.LastGood.Whole())
    lines.push_back(copy + ", but it is " +
                    (folder.LastGood.Readable() ? "damaged itself" : "unreadable") +
                    ": no start restores from it.");
  else
    lines.push_back(copy + ": a start that finds " + files.LaunchProfile +
                    " damaged sets that aside and restores this copy.");
}

std::string WhyNotLastGood(LastGoodVerdict verdict) {
  switch (verdict) {
  case LastGoodVerdict::Damaged: return "it is damaged";
  case LastGoodVerdict::CutShort: return "it is cut short of the last good copy's sections";
  case LastGoodVerdict::LastGoodUnreadable: return "the last good copy cannot be read to judge it";
  case LastGoodVerdict::Older: return "it is older than the last good copy";
  case LastGoodVerdict::Replaces: break;
  }
  return "";
}

void NoteLeftCopy(const Plan& start, const OverlayFiles& files, std::vector<std::string>& lines) {
  if (!start.Has(Step::DropLeftCopy))
    return;
  std::string left = files.RollbackCopy + " was left by a start that was cut short, but ";
  if (start.LeftCopy == LeftCopyVerdict::OlderThanLastGood)
    lines.push_back(left + "it is older than the last good copy, which the game saved after it: "
                           "the next start drops it and keeps the newer save.");
  else
    lines.push_back(left + files.LaunchProfile +
                    " is whole, with all it held and what was saved since: the next start drops "
                    "it and keeps " +
                    files.LaunchProfile + ".");
}

void NoteFinishedCopy(const Plan& start, const OverlayFiles& files,
                      std::vector<std::string>& lines) {
  std::string left = files.RollbackCopy +
                     " was kept by a start that finished but could not set it aside: it is never "
                     "put back, and the next start ";
  if (start.Has(Step::KeepFinishedCopy))
    lines.push_back(left + "keeps it as the last good copy.");
  else if (const PlanStep* drop = start.Find(Step::DropFinishedCopy))
    lines.push_back(left + "removes it: " + WhyNotLastGood(drop->Verdict) +
                    ", and the last good copy is kept.");
}

} // namespace

std::vector<std::string> LaunchProfileNotes(const FolderReading& folder, const Plan& start,
                                            const OverlayFiles& files) {
  std::vector<std::string> lines;
  NoteEncodings(folder, lines);
  NoteLastGoodCopy(folder, files, lines);
  NoteLeftCopy(start, files, lines);
  NoteFinishedCopy(start, files, lines);
  if (folder.DamagedCopy)
    lines.push_back(
        files.DamagedCopy + " is a damaged launch profile that a start set aside before it made " +
        files.LaunchProfile +
        " whole again; nothing needs it, but should it hold an edit of your own, take that "
        "from it.");
  return lines;
}

std::string PutBackNote(const Plan& start, const OverlayFiles& files) {
  if (!start.Has(Step::PutBack))
    return "";
  return files.RollbackCopy +
         " was left by a start that was cut short: the next start puts it back as " +
         files.LaunchProfile + " before it applies the list, so the lines below compare with it.";
}

std::string DamageNote(const Plan& start) {
  if (!start.Damaged.Present)
    return "";
  std::string found =
      start.Damaged.Path + " is damaged: " + DamageText(start.Damage, start.Damaged.Facts) + ".";
  const PlanStep* aside = start.Find(Step::SetDamagedAside);
  if (const PlanStep* repair = start.Find(Step::Repair))
    return found + " The next start sets it aside as " + aside->To +
           ", restores the last good copy " + repair->From +
           " and applies the list to it, so the lines below compare with that.";
  if (const PlanStep* repair = start.Find(Step::RepairFromGame))
    return found + " The next start sets it aside as " + aside->To + ", copies " + repair->From +
           " anew and applies the list to it, so the lines below compare with that.";
  if (const PlanStep* move = start.Find(Step::MoveDamagedAside))
    return found + " The next start moves it aside as " + move->To +
           ": there is neither a whole last good copy nor a game profile to make it anew from.";
  return found + " The next start cannot make it whole: it applies no line and does not start "
                 "the game.";
}

std::string SeedNote(const Plan& start, const OverlayFiles& files) {
  if (!start.Has(Step::Seed))
    return "";
  return files.LaunchProfile + " does not exist yet: the first start will create it as a copy of " +
         files.GameProfile + ".";
}
