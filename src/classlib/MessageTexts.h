// The program's own message texts and the rules that shape texts for display. Texts are UTF-8
// (see WideText.h), paths included. Needs no Windows API.
#pragma once

#include <string>
#include <string_view>

// The program's own error code (bit 29 set, as the system leaves to programs): a file changed
// between the reading it was judged by and the copy made of it. SystemErrorMessage words it.
constexpr unsigned ErrorChangedSinceRead = 0x20000001;
std::string ChangedSinceReadText();
// Another: a profile built aside came out damaged or cut short, though every write of it was
// reported done.
constexpr unsigned ErrorBuiltDamaged = 0x20000002;
std::string BuiltDamagedText();

// Message of a failed file operation, by the system's error code ("E/A-Fehler <code>" for
// codes without a text of their own).
std::string InOutErrorText(int errorCode);

// Message for a string-list position that does not exist.
std::string ListIndexErrorText(int index);

// Message for a profile file that could not be written; path is the file's full path.
std::string IniWriteErrorText(const std::string& path);

// Message for a file that could not be created; reason is the system's text for the error.
std::string CreateErrorText(const std::string& path, const std::string& reason);

// Message for a folder that took no new file (the copy beside a file of it); reason is the
// system's text.
std::string NewFileErrorText(const std::string& folder, const std::string& reason);
// Message for a file that could not be replaced; reason is the system's text.
std::string ReplaceErrorText(const std::string& path, const std::string& reason);

// Message for a file whose content could not be written to the disk; reason is the system's text.
std::string FlushErrorText(const std::string& path, const std::string& reason);

// Message for a file that could not be written whole; reason is the system's text.
std::string WriteErrorText(const std::string& path, const std::string& reason);

// Message for a file that could not be removed; reason is the system's text.
std::string RemoveErrorText(const std::string& path, const std::string& reason);

// Message for a file that could not be opened for reading; reason is the system's text.
std::string OpenErrorText(const std::string& path, const std::string& reason);

// A profile built without an entry of its base, the reason's tail: the entry's line and the
// base's full path ("; ihm fehlt „[Net] =a“ aus <path>").
std::string LostEntryText(const std::string& entry, const std::string& base);
// A launch profile that ends as a cut, or as the player's edit, set aside and the profile made
// anew from the last good copy: where the player finds the file set aside.
std::string EditSetAsideText(const std::string& launch, const std::string& setAside,
                             const std::string& rebuiltFrom);
// What the player does about a damaged game profile, which refuses every first start.
std::string RemakeGameProfileText(const std::string& gameProfile);
// What the player changes where the folder's own contents refuse a start: the line of the base.
std::string ChangeLineText(const std::string& base);
// A launch profile that could not be made, and the game therefore not started: the message of
// the failure, then what that means for the player: a retry at the next start, or, where the
// folder's contents refuse every start, what to change.
std::string GameNotStartedText(const std::string& failure, const std::string& change = "");
// The launch profile could not be built or put in place, so the settings list was not applied
// and the game starts on the profile as it was: the message of the failure, then what that means
// for the player, and what to change where the folder's contents refuse every start.
std::string ListNotAppliedText(const std::string& failure, const std::string& change = "");

// The error box's full-stop rule: appends "." unless the text is empty or its last character
// is "." or sorts before it.
std::string WithFullStop(std::string text);

// Strips a system message's tail: every trailing blank, control character and full stop.
std::string StripMessageTail(std::string text);
