// Temporary folders and files for tests that run on Windows (or Wine). Paths and names are
// UTF-8; file contents are bytes, as they are.
#pragma once

#include <map>
#include <string>

#include "TestProgramFolder.h"
#include "Utf16Text.h"

// A fresh folder under the temporary folder, removed with everything in it (read-only files
// included) when the object goes away. name may contain spaces and non-ASCII letters.
class TempFolder {
public:
  explicit TempFolder(const std::string& name = "halvex test");
  // The same in another folder (which must exist), ending in a backslash.
  TempFolder(const std::string& parent, const std::string& name);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return Folder; } // ends in a backslash
  std::string File(const std::string& name) const { return Folder + name; }

  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  void SetReadOnly(const std::string& name) const;
  bool IsReadOnly(const std::string& name) const;

private:
  std::string Folder;
};

// Holds the file open with no sharing, as a virus scanner or a sync tool does, until the object
// goes.
class HeldFile {
public:
  explicit HeldFile(const std::string& path);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool Holds() const { return Handle != nullptr; }

private:
  void* Handle = nullptr;
};

// The bytes of the file at that path ("" when it cannot be read), read while others may write it.
std::string FileBytes(const std::string& path);

// Whether text holds part.
inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Sets the file's last written time so many hours back, as a copy made before a session has it.
void WrittenHoursEarlier(const std::string& path, int hours);

// Where a profile's bytes hold a zero (a byte, or in UTF-16 a character), npos when nowhere:
// judged here on its own, not by the launcher's rule, so that a fault in that rule cannot hide
// in a test that uses it.
size_t ZeroCharacterAt(const std::string& bytes);

// A key's value as the profile service reads it (text of the ANSI code page), or "<absent>".
std::string ProfileValue(const std::string& path, const std::string& section,
                         const std::string& key);

// The entries of a profile's text, keyed "section|key" in lower case; the first entry of a key
// wins, as the profile service reads it.
std::map<std::string, std::string> ProfileEntries(const std::string& profile);

// A symbolic link made as the system at hand can: CreateSymbolicLinkW on Windows (it needs the
// right to), ln under Wine (whose call makes none). False when neither could.
bool MadeSymbolicLink(const std::string& link, const std::string& target);
// Removes the link itself: Wine removes the file a link points to instead, so rm does there.
void RemoveSymbolicLink(const std::string& link);
// The Unix mode of a file as stat tells it under Wine ("600", "664"); empty on Windows, which
// has none.
std::string UnixMode(const std::string& path);
// Gives the file that mode under Wine (chmod); false where it could not (on Windows).
bool SetUnixMode(const std::string& path, const std::string& mode);
// Where the system resolves a name to (its final path).
std::string Resolved(const std::string& path);
