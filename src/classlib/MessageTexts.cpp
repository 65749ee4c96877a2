#include "MessageTexts.h"

#include <string>

#include "AnsiText.h"

namespace {

// The texts are written here in UTF-8 and converted to the ANSI code page once per use, so
// that umlauts reach the "A" APIs as the code page spells them.
const char* InOutErrorTemplate(int errorCode) {
  switch (errorCode) {
  case 2: return "Datei nicht gefunden";
  case 3: return "Ungültiger Dateiname";
  case 4: return "Zu viele geöffnete Dateien";
  case 5: return "Dateizugriff verweigert";
  case 100: return "Versuch hinter dem Dateiende zu lesen";
  case 101: return "Zu wenig Speicherplatz";
  case 106: return "Ungültige numerische Eingabe";
  default: return nullptr;
  }
}

} // namespace

std::string InOutErrorText(int errorCode) {
  if (const char* text = InOutErrorTemplate(errorCode))
    return ToAnsi(text);
  return ToAnsi("E/A-Fehler ") + std::to_string(errorCode);
}

std::string ListIndexErrorText(int index) {
  return ToAnsi("Listenindex überschreitet das Maximum (") + std::to_string(index) + ")";
}

std::string IniWriteErrorText(const std::string& path) {
  return ToAnsi("In ") + path + ToAnsi(" kann nicht geschrieben werden");
}

std::string WithFullStop(std::string text) {
  if (!text.empty() && static_cast<unsigned char>(LastCharacter(text)) > '.')
    text += '.';
  return text;
}

std::string StripMessageTail(std::string text) {
  while (!text.empty()) {
    unsigned char last = static_cast<unsigned char>(text.back());
    if (last > ' ' && last != '.')
      break;
    text.pop_back();
  }
  return text;
}
