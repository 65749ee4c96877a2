#include "SettingsMerge.h"

#include "Exceptions.h"
#include "FileSteps.h"
#include "FolderReading.h"
#include "MessageTexts.h"
#include "SysUtils.h"

namespace {

// Raises EFOpenError naming the game profile when it cannot be read (after the retries), or is
// damaged: lines would otherwise be skipped without a word.
void RequireReadableGameProfile(const std::string& path) {
  ProfileReading game = ReadProfileFile(path);
  if (game.Present && !game.Readable())
    throw EFOpenError(OpenErrorText(path, SystemErrorMessage(game.ReadError)));
  if (game.Present && game.Facts.Damage != ProfileDamage::None)
    throw EFOpenError(DamageMessage(path, game.Facts));
}

} // namespace

SettingsMerge::SettingsMerge(const OverlayFiles& files)
    : Files(files), Launch(files.LaunchProfile), Game(files.GameProfile),
      Settings(files.SettingsList) {}

bool SettingsMerge::Next(SettingsEntry& entry) {
  if (Settings.AtEnd())
    return false;
  ++Line;
  entry = ParseSettingsLine(Fields, Settings.ReadLine());
  return true;
}

bool SettingsMerge::GameHasKey(const SettingsEntry& entry) const {
  TStringList keys;
  keys.CaseSensitive = false;
  Game.ReadSection(entry.Section, keys);
  if (keys.Count() == 0 && FileExists(Game.FileName())) {
    RequireReadableGameProfile(Game.FileName());
    Game.ReadSection(entry.Section, keys);
  }
  return keys.IndexOf(entry.Key) >= 0;
}

void SettingsMerge::Apply(const SettingsEntry& entry) {
  Launch.WriteString(entry.Section, entry.Key, entry.Value);
}
