// What the settings list's own bytes tell of its lines, beyond what the merge reads from them:
// how the list is stored, letters of a marked list that the code page cannot hold, and UTF-8 in
// a list without a mark, which the merge takes byte for byte as text of the code page.
#pragma once

#include <map>
#include <string>

#include "ByteOrderMark.h"

struct ListNotes {
  TextEncoding Encoding = TextEncoding::Ansi;
  std::map<int, std::string> ByLine; // line number (from 1) -> a note to add to its report line
};

// Reads the list on its own (nothing when it cannot be read: the merge reports that).
ListNotes ReadListNotes(const std::string& path);
