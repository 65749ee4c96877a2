/*
 * Turns the folder reading and the next start's plan into report sentences for the player.
 * StartNotes builds one Notes object over its three inputs and collects its sentences in a fixed
 * order; what will happen is looked up as steps of the plan, not decided again here, so the words
 * follow the plan. The sentence that all is whole depends on that order, as it is added only while
 * no earlier finding has been. LaunchProfileNotes works without the plan and words what needs no
 * action. The sentences are returned in memory, for the checker to place in its report.
 */
#include "PlanNotes.h"

#include <windows.h>

#include <cstdio>

#include "FolderChecks.h"
#include "SysUtils.h"

namespace {

// When the file was last written, in local time ("2026-12-15 21:04"); empty when unknown.
std::string LastWritten(const ProfileReading& file) {
  // FILETIME takes the low 32 bits first, then the high ones: 0x01DC000012345678 becomes
  // 0x12345678 and 0x01DC0000. The cast to DWORD drops the upper half of the first value.
  FILETIME written{DWORD(file.LastWritten), DWORD(file.LastWritten >> 32)}, local;
  SYSTEMTIME time;
  // Zero stands for an unknown time and is tested first, or it would be shown as a date in 1601.
  // The order of the two conversions matters as well: local is filled by the first and read by the
  // second.
  if (!file.LastWritten || !FileTimeToLocalFileTime(&written, &local) ||
      !FileTimeToSystemTime(&local, &time))
    return "";
  // Room for the worst case: five numbers of at most five digits each, four separators and the
  // terminator make 30 bytes. A usual date takes 17.
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", time.wYear, time.wMonth, time.wDay,
                time.wHour, time.wMinute);
  return text;
}

// "Halvex.ini.lastgood (2026-12-15 21:04)", or the name alone when its time is unknown.
std::string Dated(const std::string& name, const ProfileReading& file) {
  std::string when = LastWritten(file);
  return when.empty() ? name : name + " (" + when + ")";
}

// Words the next start's plan, finding first, with the files of the game folder by their names.
class Notes {
public:
  // The three inputs are kept as references, not copied, so they must outlive this object.
  // StartNotes keeps it as a local for that reason.
  Notes(const FolderReading& folder, const Plan& start, const OverlayFiles& files)
      : Folder(folder), Start(start), Files(files) {}

  std::string Name(const std::string& path) const { return Files.NameOf(path); }

  std::string Refused(const PlanStep& refuse) const {
    // Two wordings: a file that is there but cannot be read is named by its own path, with the
    // system's error. Anything else is worded through GameDamaged, which names the game profile
    // whatever About.Path holds, so such a refusal has to be about the game profile.
    const ProfileReading& about = refuse.About;
    if (about.Present && !about.Readable())
      return Name(about.Path) + " cannot be read (" + SystemErrorMessage(about.ReadError) +
             "): the next start cannot judge or make " + Name(Files.LaunchProfile) +
             ", so it applies no line and does not start the game. Close the program that "
             "holds it, then start again.";
    return GameDamaged(about) + " The next start cannot make " + Name(Files.LaunchProfile) +
           " from it, so it applies no line and does not start the game; let the game make it "
           "anew, or put back a copy of your own.";
  }

  std::string Stopped() const {
    // Called only when the game profile is present and the plan has a StopMerge step. Unlike a
    // refusal, the unreadable case here still starts the game, on the launch profile as it stands.
    const ProfileReading& game = Folder.Game;
    if (!game.Readable())
      return "The game profile " + Name(Files.GameProfile) + " cannot be read (" +
             SystemErrorMessage(game.ReadError) +
             "): the next start applies no line and starts the game on " +
             Name(Files.LaunchProfile) + " as it is.";
    return GameDamaged(game) + " The launcher never copies it into " + Name(Files.LaunchProfile) +
           " and applies no line while it is so; let the game make it anew, or put back a copy "
           "of your own.";
  }

  std::string Damaged() const {
    std::string found = Name(Start.Damaged.Path) +
                        " is damaged: " + DamageText(Start.Damage, Start.Damaged.Facts) + ".";
    // From here the plan's steps choose the ending: set aside and built anew, moved aside with
    // nothing to build from, or neither, when the start gives up. At most one ending is added to
    // the finding.
    const PlanStep* aside = Start.Find(Step::SetDamagedAside);
    // The base's path tells which file the repair starts from. Only the last good copy is dated,
    // so that the player sees how old the settings are that the repair goes back to.
    if (aside && Start.Base.Path == Files.LastGoodCopy)
      return found + " The next start sets it aside as " + Name(aside->To) +
             ", builds it anew from the last good copy " +
             Dated(Name(Start.Base.Path), Start.Base) +
             " with the list applied, so the lines below compare with that.";
    if (aside)
      return found + " The next start sets it aside as " + Name(aside->To) +
             ", builds it anew from " + Name(Start.Base.Path) +
             " with the list applied, so the lines below compare with that.";
    if (const PlanStep* move = Start.Find(Step::MoveDamagedAside))
      return found + " The next start moves it aside as " + Name(move->To) +
             ": there is neither a whole last good copy nor a game profile to make it anew from.";
    return found + " The next start cannot make it whole: it applies no line and does not start "
                   "the game.";
  }

  std::string Seed(bool mayCreate) const {
    // A seed is a launch profile that is absent now and that the plan builds. A damaged one that
    // is built anew is present, so Damaged words it and this stays silent.
    bool seed = !Folder.Launch.Present && Start.Has(Step::BuildAside);
    if (!seed || !mayCreate)
      return "";
    // This step means there is a last good copy to keep, so a launch profile existed before: it is
    // called missing, and not yet to be created. KeptBeforeReset then tells where that copy goes.
    if (Start.Has(Step::KeepBeforeReset))
      return Name(Files.LaunchProfile) + " is missing: the next start makes it anew as a copy of " +
             Name(Files.GameProfile) +
             " with the list applied, as a first start does, so the lines below compare with "
             "that.";
    return Name(Files.LaunchProfile) +
           " does not exist yet: the first start will create it as a copy of " +
           Name(Files.GameProfile) + ".";
  }

  // Where a first start keeps the profile the game last saved.
  std::string KeptBeforeReset() const {
    const PlanStep* keep = Start.Find(Step::KeepBeforeReset);
    if (!keep)
      return "";
    return "The profile the game last saved, the last good copy " +
           Dated(Name(keep->From), keep->About) + ", is kept as " + Name(keep->To) +
           ", which no later save replaces; to go back to it, rename it to " +
           Name(Files.LaunchProfile) + ".";
  }

  // A temporary of the launcher's own, left by a step that was cut short.
  std::string Leftover(const std::string& path) const {
    return Name(path) + " was left by a start that was cut short: it holds nothing of yours, and "
                        "the next start removes it.";
  }

  // The launch profile under another name: a symbolic link, or a file of several names. The next
  // start writes the new profile into its file where another file holds its bytes meanwhile, and
  // otherwise renames it over that file.
  std::string Linked() const {
    // Null when the plan puts no new profile in place; rewrites is then false.
    const PlanStep* put = Start.Find(Step::PutInPlace);
    bool rewrites = put && put->InPlace;
    // Tested before the count of names, so a symbolic link whose target has several names gets
    // this line alone.
    if (!Folder.LaunchTarget.empty())
      return Name(Files.LaunchProfile) + " is a link to " + Folder.LaunchTarget +
             ": the launcher reads that file, builds the new profile next to it and " +
             (rewrites ? "writes it into that file" : "puts it in that file's place") +
             ", so the link stays.";
    // All names of a hard link share one file, so writing into it reaches each of them, while a
    // rename gives only this name the new file. With LaunchNames 2 and InPlace set, both names
    // show the new profile; without InPlace, the other keeps the old one.
    if (Folder.LaunchNames > 1 && rewrites)
      return Name(Files.LaunchProfile) + " is a file of " + std::to_string(Folder.LaunchNames) +
             " names (a hard link): the next start writes the new profile into that file, so "
             "its other names get the list and the game's saves too.";
    if (Folder.LaunchNames > 1 && put)
      return Name(Files.LaunchProfile) + " is a file of " + std::to_string(Folder.LaunchNames) +
             " names (a hard link): the next start puts a new file in its place, as no other "
             "file holds what it holds meanwhile, so the other names keep the profile as it is "
             "now and no longer get the list or the game's saves. Use a symbolic link instead, "
             "which the launcher follows.";
    // An ordinary file, or one of several names that the plan does not replace: nothing changes
    // for its other names, so nothing is told.
    return "";
  }

  std::string LastGoodReadOnly() const {
    if (!Folder.LastGood.Present || !Folder.LastGood.ReadOnly)
      return "";
    return "The last good copy " + Name(Files.LastGoodCopy) +
           " is read-only: the launcher leaves it as it is and no longer keeps it current, so a "
           "repair would go back to it as it stands. Clear its read-only mark to have it kept "
           "current.";
  }

  std::string ReadOnly() const {
    // A message on the ApplyList step is the sign that the list cannot be written.
    // Checker::CheckLine raises the same message at the first line whose key the game profile has,
    // which is the stop that "below" points to.
    const PlanStep* apply = Start.Find(Step::ApplyList);
    if (!apply || apply->Message.empty())
      return "";
    return Name(Files.LaunchProfile) +
           " is read-only: the launcher cannot write it, so the list stops at its first line "
           "whose key the game profile has (below), and the game starts on it as it is. Clear "
           "its read-only mark to have the list applied.";
  }

  // Nothing to put right: the launch profile is whole, and the last good copy as it stands.
  std::string Whole() const {
    // Asked in this order: present, readable, whole. Each question needs a yes to the one before,
    // and the first no decides the sentence.
    const ProfileReading& lastGood = Folder.LastGood;
    std::string whole = "The launch profile is whole; ";
    bool keeps = Start.Has(Step::KeepLastGood);
    if (!lastGood.Present)
      return whole + "there is no last good copy yet" +
             (keeps ? ": the next start keeps one." : ".");
    if (!lastGood.Readable())
      return whole + "the last good copy cannot be read (" +
             SystemErrorMessage(lastGood.ReadError) + "), and the next start leaves it as it is.";
    if (!lastGood.Whole())
      return whole + "the last good copy " + Dated(Name(lastGood.Path), lastGood) +
             " is damaged itself" + (keeps ? ", and the next start replaces it." : ".");
    return whole + "the last good copy is from " + LastWritten(lastGood) + ".";
  }

private:
  std::string GameDamaged(const ProfileReading& game) const {
    return "The game profile " + Name(Files.GameProfile) +
           " is damaged: " + DamageText(game.Facts.Damage, game.Facts) + ".";
  }

  const FolderReading& Folder;
  const Plan& Start;
  const OverlayFiles& Files;
};

// What an earlier version of the launcher may have left: never read, moved or removed now.
std::string EarlierVersion(const FolderReading& folder, const OverlayFiles& files) {
  // The copy decides the wording. With a copy, a note is only mentioned in brackets within the
  // copy's sentence; a note alone gets its own sentence, and with neither the result is empty.
  std::string copy = files.NameOf(files.EarlierCopy), note = files.NameOf(files.EarlierNote);
  if (!folder.EarlierCopy)
    return folder.EarlierNote ? note + " is a note that an earlier version of the launcher left; "
                                       "it holds nothing, and this launcher never reads, moves "
                                       "or removes it."
                              : "";
  std::string beside = folder.EarlierNote
                           ? " (" + note + " beside it is that version's note, and holds nothing)"
                           : "";
  return copy + " is a backup of your own, or a copy of " + files.NameOf(files.LaunchProfile) +
         " that an earlier version of the launcher kept while it applied the list" + beside +
         ": this launcher never reads, moves or removes it. Should it hold settings you miss, "
         "take them from it.";
}

} // namespace

std::vector<std::string> StartNotes(const FolderReading& folder, const Plan& start,
                                    const OverlayFiles& files, bool mayCreate) {
  Notes notes(folder, start, files);
  // The order of the calls below is part of the result: what is added before the test of
  // lines.empty() rules out the sentence that all is whole, and what is added after it does not.
  std::vector<std::string> lines;
  // Lets the methods return an empty string for "nothing to tell" without leaving a blank line in
  // the report.
  auto add = [&](const std::string& line) {
    if (!line.empty())
      lines.push_back(line);
  };
  if (const PlanStep* refuse = start.Find(Step::Refuse))
    add(notes.Refused(*refuse));
  // A missing game profile comes before StopMerge, as Stopped words a file that is there but
  // unreadable or damaged.
  if (!folder.Game.Present)
    add("The game profile " + notes.Name(files.GameProfile) +
        " is missing: no line can take effect, and no launch profile is made.");
  else if (start.Has(Step::StopMerge))
    add(notes.Stopped());
  if (start.Damaged.Present)
    add(notes.Damaged());
  // Where files may not be created, a missing launch profile adds no line here. The test of
  // Launch.Present below then still keeps the report from calling it whole.
  add(notes.Seed(mayCreate));
  add(notes.KeptBeforeReset());
  add(notes.ReadOnly());
  // A launch profile made without the game profile's settings is no whole one (CheckFolder).
  if (lines.empty() && folder.Game.Present && folder.Launch.Present &&
      !LooksMadeWithoutGameProfile(folder, start))
    add(notes.Whole());
  // Leftovers, links and a read-only last good copy say nothing against the launch profile itself,
  // so they come after the test and may stand beside the sentence that it is whole.
  for (const std::string& path : folder.Leftovers)
    add(notes.Leftover(path));
  add(notes.Linked());
  add(notes.LastGoodReadOnly());
  return lines;
}

std::vector<std::string> LaunchProfileNotes(const FolderReading& folder,
                                            const OverlayFiles& files) {
  // Encoding facts are used only of a profile that could be read, the launch profile before the
  // game profile. Both may be UTF-16, which gives two lines; other encodings are not mentioned.
  std::vector<std::string> lines;
  for (const ProfileReading* profile : {&folder.Launch, &folder.Game})
    if (profile->Readable() && IsUtf16(profile->Facts.Encoding))
      lines.push_back(files.NameOf(profile->Path) + " is saved as " +
                      EncodingName(profile->Facts.Encoding) +
                      ", as the game saves its profile once a value holds a letter beyond "
                      "Latin-1: that is normal, and the launcher reads and writes it as such.");
  if (std::string earlier = EarlierVersion(folder, files); !earlier.empty())
    lines.push_back(earlier);
  if (folder.DamagedCopy)
    lines.push_back(files.NameOf(files.DamagedCopy) +
                    " is a damaged launch profile that a start set aside before it made " +
                    files.NameOf(files.LaunchProfile) +
                    " whole again; nothing needs it, but should it hold an edit of your own, "
                    "take that from it.");
  return lines;
}
