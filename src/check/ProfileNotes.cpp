/*
 * Describes the launch profile's side files by asking the disk about each one directly, with no
 * shared folder reading. LaunchProfileNotes runs the encoding check, then the last good copy, then
 * the leftovers of earlier starts, and all of them append to one list in that order. Because each
 * question opens or looks up the file anew, the answers hold for the moment they were asked.
 */
#include "ProfileNotes.h"

#include <windows.h>

#include <cstdio>

#include "ByteOrderMark.h"
#include "FileSteps.h"
#include "ProfileHealth.h"
#include "WideText.h"

namespace {

// When the file was last written, in local time ("2026-12-15 21:04"); empty when unknown.
std::string LastWritten(const std::string& path) {
  // Any of the three calls failing gives an empty text, so a file that vanished since it was
  // looked up does no harm beyond an empty time.
  WIN32_FILE_ATTRIBUTE_DATA data;
  FILETIME local;
  SYSTEMTIME time;
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
      !FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) ||
      !FileTimeToSystemTime(&local, &time))
    return "";
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", time.wYear, time.wMonth, time.wDay,
                time.wHour, time.wMinute);
  return text;
}

void NoteEncodings(const OverlayFiles& files, std::vector<std::string>& lines) {
  for (const std::string& profile : {files.LaunchProfile, files.GameProfile}) {
    // Three bytes are enough for the longest mark looked for: UTF-8 has three, UTF-16 two. A file
    // that cannot be read counts as empty and so shows no mark.
    TextEncoding encoding = DetectEncoding(ReadWholeFile(profile).value_or("").substr(0, 3));
    if (IsUtf16(encoding))
      lines.push_back(profile + " is saved as " + EncodingName(encoding) +
                      ", as the game saves its profile once a value holds a letter beyond "
                      "Latin-1: that is normal, and the launcher reads and writes it as such.");
  }
}

void NoteLastGoodCopy(const OverlayFiles& files, std::vector<std::string>& lines) {
  if (!FileExists(files.LastGoodCopy))
    return;
  std::string copy = files.LastGoodCopy + " is the last good copy, " + files.LaunchProfile +
                     " as the game left it (" + LastWritten(files.LastGoodCopy) + ")";
  // A damaged copy ends the function here, since neither the promise to restore it nor a
  // comparison of its section count would mean anything.
  if (!IsHealthyFile(files.LastGoodCopy)) {
    lines.push_back(copy +
                    ", but it is damaged itself: a damaged launch profile would be "
                    "replaced by a fresh copy of " +
                    files.GameProfile + ".");
    return;
  }
  lines.push_back(copy + ": a start that finds " + files.LaunchProfile +
                  " damaged sets that aside and restores this copy.");
  int good = SectionLinesOfFile(files.LastGoodCopy);
  // With no launch profile, the copy's own count stands in, so the comparison sees two equal
  // numbers instead of a profile with no sections.
  int launch = FileExists(files.LaunchProfile) ? SectionLinesOfFile(files.LaunchProfile) : good;
  // A damaged launch profile is restored from this copy by itself: the damage line says so.
  if (IsFarShorter(launch, good) && DamageOfFile(files.LaunchProfile) == ProfileDamage::None)
    lines.push_back(
        files.LaunchProfile + " has " + std::to_string(launch) +
        " sections, the older last good copy " + std::to_string(good) +
        ": a save of the game may have been cut short, so the older copy is kept and is not "
        "replaced by this one. Nothing is put back by itself; to go back to the last good copy, "
        "close the game and run \"HalvexCheck.exe --restore\" (it sets " +
        files.LaunchProfile + " aside first).");
}

} // namespace

std::vector<std::string> LaunchProfileNotes(const OverlayFiles& files) {
  std::vector<std::string> lines;
  NoteEncodings(files, lines);
  NoteLastGoodCopy(files, lines);
  // Both files are needed: the note beside the rollback copy is what tells that its start
  // finished. A copy without the note gets no line here.
  if (FileExists(files.RollbackCopy) && FileExists(files.FinishedNote))
    lines.push_back(files.RollbackCopy +
                    " was kept by a start that finished but could not set it aside: it is never "
                    "put back, and the next start keeps it as the last good copy.");
  if (FileExists(files.DamagedCopy))
    lines.push_back(
        files.DamagedCopy + " is a damaged launch profile that a start set aside before it made " +
        files.LaunchProfile + " whole again; nothing needs it, delete it when you like.");
  return lines;
}
