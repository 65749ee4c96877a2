/*
 * Reads the settings list on its own and gathers warnings by line number. A list with a byte order
 * mark is decoded and each line tried against the code page; one without is searched for lines
 * that make sense as UTF-8. Both paths number lines through the same reader, so a note can be
 * joined to the report line of its entry.
 */
#include "ListNotes.h"

#include <windows.h>

#include "AnsiText.h"
#include "FileSteps.h"
#include "LineReader.h"
#include "SettingsFile.h"
#include "WideText.h"

namespace {

bool IsAscii(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80)
      return false;
  return true;
}

// Decoding is strict: one bad sequence fails the whole text. An empty text gives false too, as the
// call refuses a length of zero.
bool IsValidUtf8(const std::string& text) {
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), nullptr,
                             0) > 0;
}

// Calls note(number, line) for each line of the text, split as the merge splits it.
template <typename Note> void ForEachLine(std::string_view text, Note note) {
  LineReader reader(TextSource(text));
  for (int number = 1; !reader.AtEnd(); ++number)
    note(number, reader.ReadLine());
}

} // namespace

ListNotes ReadListNotes(const std::string& path) {
  ListNotes notes;
  std::string bytes = ReadWholeFile(path).value_or("");
  notes.Encoding = DetectEncoding(bytes);
  std::string codePage = std::to_string(GetACP());
  if (notes.Encoding != TextEncoding::Ansi) {
    ForEachLine(Utf8(MarkedText(bytes, notes.Encoding)), [&](int number, std::string line) {
      bool fits = true;
      Utf8ToAnsi(line, &fits);
      if (!fits)
        notes.ByLine[number] = "; this line has letters that code page " + codePage +
                               " cannot hold, and they are read as shown";
    });
    return notes;
  }
  ForEachLine(bytes, [&](int number, std::string line) {
    // "café au" saved as UTF-8 holds C3 A9 and gets a note; saved in code page 1252 it holds E9
    // before a space, which is not valid UTF-8, so it gets none.
    if (!IsAscii(line) && IsValidUtf8(line))
      notes.ByLine[number] = "; the list looks saved as UTF-8 without a byte order mark: this "
                             "line, meant as \"" +
                             line +
                             "\", is read as shown; save the list as ANSI (or as UTF-8 with "
                             "BOM) to have it read as meant";
  });
  return notes;
}
