/*
 * Builds the German sentences shown to the player when a file operation fails, a profile is
 * damaged or a start does not go through. The functions share no state: each joins its arguments
 * to fixed words and returns a new string, so they may be called in any order. Longer messages are
 * made from finished ones: the failure's own text comes in as an argument, WithFullStop closes it,
 * and what it means for the player follows.
 */
#include "MessageTexts.h"

#include <string>

namespace {

// The texts are UTF-8, as the program holds every text of its own; they become UTF-16 where
// they are shown, so the umlauts are right whatever the system's code page.
const char* InOutErrorTemplate(int errorCode) {
  switch (errorCode) {
  case 2: return "Datei nicht gefunden";
  case 3: return "Ungültiger Dateiname";
  case 4: return "Zu viele geöffnete Dateien";
  case 5: return "Dateizugriff verweigert";
  case 100: return "Versuch hinter dem Dateiende zu lesen";
  case 101: return "Zu wenig Speicherplatz";
  case 106: return "Ungültige numerische Eingabe";
  // Null makes InOutErrorText fall back on the bare number: code 7 gives "E/A-Fehler 7".
  default: return nullptr;
  }
}

// "<path> kann nicht <done> werden: <reason>", the form of every failed file operation's text.
std::string CannotBe(const std::string& path, const char* done, const std::string& reason) {
  // done is whatever fits between "nicht" and "werden", a participle or a longer phrase: "a.ini",
  // "ersetzt" and "Zugriff verweigert" give "a.ini kann nicht ersetzt werden: Zugriff verweigert".
  // The reason goes in unchanged.
  std::string text = path;
  text += " kann nicht ";
  text += done;
  text += " werden: ";
  text += reason;
  return text;
}

} // namespace

std::string InOutErrorText(int errorCode) {
  if (const char* text = InOutErrorTemplate(errorCode))
    return text;
  return "E/A-Fehler " + std::to_string(errorCode);
}

std::string ChangedSinceReadText() { return "Die Datei wurde geändert, seit sie gelesen wurde"; }

std::string BuiltDamagedText() { return "Das erstellte Profil ist beschädigt oder unvollständig"; }

std::string ListIndexErrorText(int index) {
  return "Listenindex überschreitet das Maximum (" + std::to_string(index) + ")";
}

std::string IniWriteErrorText(const std::string& path) {
  return "In " + path + " kann nicht geschrieben werden";
}

std::string CreateErrorText(const std::string& path, const std::string& reason) {
  return CannotBe(path, "angelegt", reason);
}

std::string NewFileErrorText(const std::string& folder, const std::string& reason) {
  // Worded apart from CannotBe because the folder is the place of the failure, not the thing that
  // could not be made.
  return "In " + folder + " kann keine neue Datei angelegt werden: " + reason;
}

std::string ReplaceErrorText(const std::string& path, const std::string& reason) {
  return CannotBe(path, "ersetzt", reason);
}

std::string FlushErrorText(const std::string& path, const std::string& reason) {
  return CannotBe(path, "auf den Datenträger geschrieben", reason);
}

std::string WriteErrorText(const std::string& path, const std::string& reason) {
  return CannotBe(path, "geschrieben", reason);
}

std::string RemoveErrorText(const std::string& path, const std::string& reason) {
  return CannotBe(path, "gelöscht", reason);
}

std::string OpenErrorText(const std::string& path, const std::string& reason) {
  return CannotBe(path, "gelesen", reason);
}

std::string LostEntryText(const std::string& entry, const std::string& base) {
  // Only a tail: it has to follow a text whose subject "ihm" can refer to, such as "Das erstellte
  // Profil" in BuiltDamagedText.
  return "; ihm fehlt \u201E" + entry + "\u201C aus " + base;
}

std::string EditSetAsideText(const std::string& launch, const std::string& setAside,
                             const std::string& rebuiltFrom) {
  return launch +
         " endet mitten in einer Zeile, und ihr fehlen Einträge der letzten guten Kopie. " +
         "Sie wurde als " + setAside + " beiseitegelegt, und das Profil wurde aus " + rebuiltFrom +
         " neu erstellt. Haben Sie die Datei selbst bearbeitet, übernehmen Sie Ihre Änderung aus " +
         setAside;
}

std::string RemakeGameProfileText(const std::string& gameProfile) {
  return "Lassen Sie das Spiel " + gameProfile +
         " neu anlegen (starten Sie es einmal ohne den Launcher), oder legen Sie eine eigene Kopie "
         "davon zurück";
}

std::string ChangeLineText(const std::string& base) {
  return "Ändern oder entfernen Sie diese Zeile in " + base;
}

std::string GameNotStartedText(const std::string& failure, const std::string& change) {
  // A change to make means the next start would be refused as well, so this wording leaves out the
  // promise of a retry.
  if (!change.empty())
    return WithFullStop(failure) + " Das Spiel wurde nicht gestartet. " + change;
  return WithFullStop(failure) +
         " Das Spiel wurde nicht gestartet; beim nächsten Start wird es erneut versucht";
}

std::string ListNotAppliedText(const std::string& failure, const std::string& change) {
  std::string text = WithFullStop(failure) +
                     " Die Einstellungsliste wurde nicht angewendet; das Spiel startet mit dem "
                     "Profil, wie es ist";
  // The stop is added only when a sentence follows; otherwise the text ends at "wie es ist", still
  // open for WithFullStop.
  return change.empty() ? text : text + ". " + change;
}

// Every byte of a UTF-8 character beyond ASCII sorts after ".", as the character itself does.
std::string WithFullStop(std::string text) {
  // A text ending in "versucht" gets a stop, while "(7)" stays as it is, since ")" sorts before
  // ".". Without the cast, the bytes of an umlaut would be negative where char is signed and the
  // stop would be missing.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
    text += '.';
  return text;
}

std::string StripMessageTail(std::string text) {
  while (!text.empty()) {
    unsigned char last = static_cast<unsigned char>(text.back());
    // "Zugriff verweigert.\r\n" loses the line feed, the carriage return and the full stop, then
    // "t" ends the loop. A text of nothing but such characters comes back empty. The unsigned byte
    // keeps UTF-8 letters from passing for control characters.
    if (last > ' ' && last != '.')
      break;
    text.pop_back();
  }
  return text;
}
