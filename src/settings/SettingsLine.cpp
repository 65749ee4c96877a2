/*
 * Maps a line's fields by position onto an entry, rewriting "NULL" in the list before it is read.
 */
#include "SettingsLine.h"

#include "SplitFields.h"

SettingsEntry ParseSettingsLine(TStringList& fields, std::string_view line) {
  SplitFields(fields, line);
  if (fields.Get(2) == "NULL")
    fields.Put(2, "");
  SettingsEntry entry;
  entry.Value = fields.Get(2);
  entry.Key = fields.Get(1);
  entry.Section = fields.Get(0);
  return entry;
}
