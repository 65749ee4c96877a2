// The settings list applied line by line, as the merge does it. The launcher applies every line
// whose key the game profile has; the settings checker asks the same questions and writes
// nothing. Every step raises as the merge does (EInOutError, EStringListError,
// EIniFileException); the list is closed and both profiles released on every path.
#pragma once

#include "IniFile.h"
#include "OverlayMerge.h"
#include "SettingsFile.h"
#include "SettingsLine.h"
#include "StringList.h"

class SettingsMerge {
public:
  // Opens the settings list. Values are written to writeTo (the launch profile built aside),
  // named in messages as the launch profile; the checker writes none.
  explicit SettingsMerge(const OverlayFiles& files, const std::string& writeTo = "");

  // Reads and splits the next line; false at the end of the data.
  bool Next(SettingsEntry& entry);
  // The number of the line read last, counting from 1.
  int LineNumber() const { return Line; }

  // True when the game profile has the entry's key in its section. The profile service answers
  // "no keys" for a file it cannot read as well: before a line is skipped for a section without
  // keys, the game profile must open for reading (EFOpenError otherwise) and is asked again.
  bool GameHasKey(const SettingsEntry& entry) const;
  // Writes the entry's value into the launch profile.
  void Apply(const SettingsEntry& entry);

  // Closes the list, raising when that fails.
  void Finish() { Settings.Close(); }

  const TIniFile& GameProfile() const { return Game; }

private:
  // Declared so that they are released in this order: list, game profile, launch profile.
  TIniFile Launch;
  TIniFile Game;
  TSettingsFile Settings;
  TStringList Fields;
  int Line = 0;
};
