// The rules the launch profile and its last good copy are judged by, case by case, on readings made
// from bytes.
#include <gtest/gtest.h>

#include "AnsiText.h"
#include "ProfileRules.h"
#include "Utf16Text.h"

namespace {

// Judges profile readings built from strings, most tests walking a table whose row name is printed
// on a mismatch. A cut is told by two things together: the bytes end in mid-line or at a block's
// end, and an entry of the last good copy is gone. Lengths therefore matter as much as text, and
// the helpers below derive their offsets from the exact size of RulesSave. FourSections is the
// short whole profile: 40 bytes ending in CR LF, so it shows neither sign of a cut.
const std::string FourSections = "[A]\r\na=1\r\n[B]\r\nb=1\r\n[C]\r\nc=1\r\n[D]\r\nd=1\r\n";

// Zero bytes reach the reading because the cases that need them pass a std::string, which carries
// its length. A plain literal would be measured up to its first zero byte.
ProfileReading Bytes(std::string_view bytes) { return ReadingOfBytes("file", bytes); }
// A default reading stands for a file that is not there. Unreadable() differs by setting Present,
// and the rules answer the two differently: a missing last good copy may be replaced, an
// unreadable one may not.
ProfileReading Absent() { return {}; }
// A file that exists but gave no bytes: Present is set together with a nonzero ReadError.
ProfileReading Unreadable() {
  ProfileReading reading;
  reading.Present = true;
  reading.ReadError = 32;
  return reading;
}

// A launch profile without sections is excused in one case here: the game profile was read and has
// none either, and no last good copy with sections stands beside it. An unreadable game profile
// proves nothing, so the damage stands. An empty profile is not excused by a game profile without
// sections.
TEST(ProfileRules, LaunchDamage) {
  const std::string noSection = "Gamma=1\r\n";
  struct Case {
    const char* Name;
    ProfileReading Launch, LastGood, Game;
    ProfileDamage Expected;
  } cases[] = {
      {"whole", Bytes(FourSections), Absent(), Bytes(FourSections), ProfileDamage::None},
      {"zeros", Bytes(std::string(8, '\0')), Absent(), Bytes(FourSections),
       ProfileDamage::OnlyZeroBytes},
      {"without sections", Bytes(noSection), Absent(), Bytes(FourSections),
       ProfileDamage::NoSection},
      {"a copy of a game profile without sections", Bytes(noSection), Absent(), Bytes(noSection),
       ProfileDamage::None},
      {"without sections, a whole last good copy beside it", Bytes(noSection), Bytes(FourSections),
       Bytes(noSection), ProfileDamage::NoSection},
      {"without sections, the game profile unreadable", Bytes(noSection), Absent(), Unreadable(),
       ProfileDamage::NoSection},
      {"empty beside a game profile without sections", Bytes(""), Absent(), Bytes(noSection),
       ProfileDamage::Empty},
  };
  for (const Case& test : cases)
    EXPECT_EQ(LaunchDamage(test.Launch, test.LastGood, test.Game), test.Expected) << test.Name;
}

// A save of about 15 KB, as the game writes it: 64 sections of ten entries each, every line
// ending in CR LF.
std::string RulesSave() {
  // The size is fixed by the text: an entry takes 23 bytes, a section 242 bytes with a one-digit
  // number and 243 with two, so the whole is 10 * 242 + 54 * 243 = 15542 bytes. Block ends at
  // 4096, 8192 and 12288 thus fall inside it, and its own end is not one. Changing the wording
  // moves the offsets the cases below rely on.
  std::string text;
  for (int section = 0; section < 64; ++section) {
    text += "[Section" + std::to_string(section) + "]\r\n";
    for (int key = 0; key < 10; ++key)
      text += "Key" + std::to_string(key) + "=value of entry " + std::to_string(key) + "\r\n";
  }
  return text;
}

// The save with its first line lengthened so that a line ends exactly at byte `at`.
std::string WithLineEndAt(size_t at) {
  std::string save = RulesSave();
  // The offset just past the last line end before `at`. For 8192 it is 8183, nine bytes short.
  size_t lineEnd = save.rfind("\r\n", at) + 2;
  // "Pad=" and its CR LF take six bytes, so the gap must be at least six or the unsigned count
  // wraps. A gap of nine gives "Pad=xxx", and since the new line goes in near the top, the line
  // end at 8183 moves to exactly 8192.
  save.insert(save.find("\r\n") + 2, "Pad=" + std::string(at - lineEnd - 6, 'x') + "\r\n");
  return save;
}

// Sections 10 to 19 deleted, as a player does by hand.
std::string WithoutSectionsTenToNineteen(const std::string& save) {
  // Ten sections of 243 bytes go, which leaves 13112 bytes still ending in CR LF and not at a
  // block's end. Neither sign of a cut is there, so the lost sections read as the player's edit.
  return save.substr(0, save.find("[Section10]")) + save.substr(save.find("[Section20]"));
}

TEST(ProfileRules, ASaveCutShortIsToldFromAnEdit) {
  const std::string save = RulesSave(), wide = AsciiAsUtf16(save), atLineEnd = WithLineEndAt(8192);
  // This text ends in mid-line and is shorter than the save, yet every key is still there. It
  // shows that a changed value and a missing last line end are not a loss.
  std::string valueChanged = save.substr(0, save.size() - 2); // no final line end
  valueChanged.replace(valueChanged.find("value of entry 3"), 16, "changed");
  const std::string trimmed = WithoutSectionsTenToNineteen(save);
  // Two entries of the first section are lost while the final CR LF stays, so the end of the file
  // alone keeps this from being taken for a cut.
  std::string withoutKeys = save;
  for (const char* key : {"Key3=value of entry 3\r\n", "Key7=value of entry 7\r\n"})
    withoutKeys.erase(withoutKeys.find(key), std::string(key).size());
  // The loop erases the LF after each CR in both texts, to show that a bare CR counts as a line
  // end when entries are compared, even against a last good copy with CR LF.
  std::string crOnly = save, crOnlyChanged = valueChanged;
  for (std::string* text : {&crOnly, &crOnlyChanged})
    for (size_t at = text->find("\r\n"); at != std::string::npos; at = text->find("\r\n", at))
      text->erase(at + 1, 1);
  // Rounds up to the next block end: with blocks of 4096 bytes, 13112 / 4096 is 3, so the target
  // is 4 * 4096 = 16384.
  const size_t nextBlockEnd = (trimmed.size() / BlockSize + 1) * BlockSize;
  std::string trimmedToABlock = trimmed;
  // The padding line fills the gap of 3272 bytes: six for "Pad=" and CR LF, 3266 for the value. It
  // adds an entry and removes none, so the loss being judged is still just the ten deleted
  // sections.
  trimmedToABlock.insert(trimmed.find("\r\n") + 2,
                         "Pad=" + std::string(nextBlockEnd - trimmed.size() - 6, 'x') + "\r\n");
  // Each row varies one of the two signs. The row cut 60 bytes from the end loses the last two
  // lines (46 bytes) and 14 bytes of the one before, so Key8 and Key9 are missing; the row cut by
  // four bytes keeps "Key9=" and so loses no entry. The rows with repeats show that a second
  // appearance counts as an entry of its own.
  struct Case {
    const char* Name;
    ProfileReading Launch, LastGood;
    ProfileDamage Expected;
  } cases[] = {
      {"cut at a block, in the middle of a line", Bytes(save.substr(0, 4096)), Bytes(save),
       ProfileDamage::CutShort},
      {"cut at a later block", Bytes(save.substr(0, 12288)), Bytes(save), ProfileDamage::CutShort},
      {"cut at a block, at a line end", Bytes(atLineEnd.substr(0, 8192)), Bytes(atLineEnd),
       ProfileDamage::CutShort},
      {"UTF-16, cut at a block", Bytes(wide.substr(0, 8192)), Bytes(wide), ProfileDamage::CutShort},
      {"UTF-16, cut against an ANSI last good copy", Bytes(wide.substr(0, 8192)), Bytes(save),
       ProfileDamage::CutShort},
      {"cut in the middle of a line, anywhere (a game killed while it saves)",
       Bytes(save.substr(0, save.find("value", 5000) + 3)), Bytes(save), ProfileDamage::CutShort},
      {"whole", Bytes(save), Bytes(save), ProfileDamage::None},
      {"a value changed, saved without a final line end", Bytes(valueChanged), Bytes(save),
       ProfileDamage::None},
      {"sections deleted by hand", Bytes(trimmed), Bytes(save), ProfileDamage::None},
      {"sections added by the game", Bytes(save + "[New]\r\nA=1\r\n"), Bytes(save),
       ProfileDamage::None},
      {"a repeated section's later appearance lost, ending mid-line", Bytes(valueChanged),
       Bytes(save + "[section0]\r\nKey0=value of entry 0\r\n"), ProfileDamage::CutShort},
      {"a repeated key's later lines lost, ending mid-line", Bytes(valueChanged),
       Bytes(save + "Key9=again\r\n"), ProfileDamage::CutShort},
      {"cut in the last section, mid-line", Bytes(save.substr(0, save.size() - 60)), Bytes(save),
       ProfileDamage::CutShort},
      {"keys deleted by hand, ending in a line end", Bytes(withoutKeys), Bytes(save),
       ProfileDamage::None},
      {"CR-only line ends, cut at a block", Bytes(crOnly.substr(0, 4096)), Bytes(crOnly),
       ProfileDamage::CutShort},
      {"CR-only line ends, a value changed, no final line end", Bytes(crOnlyChanged), Bytes(save),
       ProfileDamage::None},
      {"cut, but no last good copy to judge it by", Bytes(save.substr(0, 4096)), Absent(),
       ProfileDamage::None},
      {"cut, beside a damaged last good copy", Bytes(save.substr(0, 4096)),
       Bytes(save + std::string(9, '\0')), ProfileDamage::None},
      // The forms the rule cannot tell, each taken as the other:
      {"sections deleted by hand, ending at a block's end (1 in 4096)", Bytes(trimmedToABlock),
       Bytes(save), ProfileDamage::CutShort},
      {"sections deleted by hand, saved without a final line end",
       Bytes(trimmed.substr(0, trimmed.size() - 2)), Bytes(save), ProfileDamage::CutShort},
      {"cut inside the last line's value, which loses no entry (its value's length in 4096)",
       Bytes(save.substr(0, save.size() - 4)), Bytes(save), ProfileDamage::None},
  };
  // These three checks guard the fixtures and stop the test before the table runs. If the save's
  // text changed, this cut could land inside a line and no longer try the line-end case.
  ASSERT_EQ(atLineEnd.substr(8190, 2), "\r\n");
  // In a shorter save, substr(0, 12288) would return the whole text and the row would hold no cut.
  ASSERT_GT(save.size(), 12288u);
  ASSERT_EQ(trimmedToABlock.size() % BlockSize, 0u);
  // The same 4096 bytes are a cut in the table's first row, so the read-only mark alone changes
  // the answer.
  ProfileReading readOnlyCut = Bytes(save.substr(0, 4096));
  readOnlyCut.ReadOnly = true; // the game cannot write it: what it lacks, the player took
  EXPECT_EQ(LaunchDamage(readOnlyCut, Bytes(save), Bytes(save)), ProfileDamage::None);
  for (const Case& test : cases) {
    EXPECT_EQ(LaunchDamage(test.Launch, test.LastGood, Bytes(save)), test.Expected) << test.Name;
    // IsCutShort sees no game profile, so it must reach the same answer from the two readings
    // alone. Both calls are checked on each row to keep them from drifting apart.
    EXPECT_EQ(IsCutShort(test.Launch, test.LastGood), test.Expected == ProfileDamage::CutShort)
        << test.Name;
  }
}

// A profile whose last section holds 300 keys, cut at each 4 KB block inside that section: no
// section is missing, the keys after the cut are.
TEST(ProfileRules, ACutInsideTheLastSectionIsACut) {
  std::string save = RulesSave() + "[Last]\r\n";
  // The offset just past the "[Last]" header, 15550. Cuts beyond it leave every section name in
  // place, so comparing sections alone would miss them.
  const size_t lastSection = save.size();
  for (int key = 0; key < 300; ++key)
    save += "Entry" + std::to_string(key) + "=a value of some length\r\n";
  int cuts = 0;
  // Starts at the first block end after the header, (15550 / 4096 + 1) * 4096 = 16384, and goes on
  // to 20480 and 24576 within a save of 25340 bytes.
  for (size_t cut = (lastSection / BlockSize + 1) * BlockSize; cut < save.size();
       cut += BlockSize) {
    EXPECT_EQ(LaunchDamage(Bytes(save.substr(0, cut)), Bytes(save), Bytes(save)),
              ProfileDamage::CutShort)
        << "cut at " << cut;
    ++cuts;
  }
  // Without this count the test would pass even if the save became too short for the loop to run.
  EXPECT_GE(cuts, 2);
}

// Section names beyond ASCII are the same names in the code page and in UTF-16: a save the game
// wrote in UTF-16 is judged against an ANSI last good copy by its names, not its bytes.
TEST(ProfileRules, NamesBeyondAsciiMatchInEveryEncoding) {
  std::string name, ansiName;
  // A letter beyond Latin-1 first: in code page 1252 the euro sign is byte 0x80, U+20AC.
  for (const char* candidate : {"Kosten€", "Размер", "設定"}) {
    // Set by the conversion when the code page can hold the candidate. The first that fits is
    // used, and ansiName then holds the same name in code page bytes. If none fits, name stays
    // empty and the test stops below.
    bool fits = false;
    ansiName = Utf8ToAnsi(candidate, &fits);
    if (fits) {
      name = candidate;
      break;
    }
  }
  ASSERT_FALSE(name.empty()) << "no name fits the code page";
  // Builds the same forty sections around whichever form of the name it is given. All the other
  // text is ASCII, so the two profiles differ in the name's bytes alone until one is widened.
  auto profile = [&](const std::string& section) {
    std::string text;
    for (int i = 0; i < 40; ++i)
      text += "[" + section + std::to_string(i) + "]\r\nKey=value " + std::to_string(i) + "\r\n";
    return text;
  };
  const std::string ansi = profile(ansiName), wide = Utf8AsUtf16(profile(name));
  // Four bytes are CR and LF as two-byte units. With the line end gone the profile ends in
  // mid-line, so the answer depends on whether the names match across encodings: a single mismatch
  // would count as a lost entry.
  const std::string wideNoLineEnd = wide.substr(0, wide.size() - 4);
  EXPECT_EQ(LaunchDamage(Bytes(wideNoLineEnd), Bytes(ansi), Bytes(ansi)), ProfileDamage::None)
      << "a UTF-16 save without a final line end";
  // 410 bytes are about 205 characters, ending within a line and far from a block's end, with most
  // of the forty sections missing. This shows that matching names do not hide a real loss.
  EXPECT_EQ(LaunchDamage(Bytes(wide.substr(0, 410)), Bytes(ansi), Bytes(ansi)),
            ProfileDamage::CutShort);
  EXPECT_EQ(LaunchDamage(Bytes(ansi.substr(0, ansi.size() - 2)), Bytes(wide), Bytes(ansi)),
            ProfileDamage::None)
      << "an ANSI save without a final line end, against a UTF-16 last good copy";
}

// The candidate is judged first by its own bytes: zero bytes, a failed read or a missing file make
// it Damaged even when no last good copy exists. A last good copy that cannot be read is not
// overwritten, while a damaged one may be. Losing sections is no obstacle unless the candidate
// also ends like a cut.
TEST(ProfileRules, WhichCopyMayBecomeTheLastGoodCopy) {
  const std::string oneSection = "[A]\r\na=1\r\n", save = RulesSave();
  struct Case {
    const char* Name;
    ProfileReading Copy, LastGood;
    LastGoodVerdict Expected;
  } cases[] = {
      {"no last good copy yet", Bytes(oneSection), Absent(), LastGoodVerdict::Replaces},
      {"as long", Bytes(FourSections), Bytes(FourSections), LastGoodVerdict::Replaces},
      {"sections deleted by hand", Bytes(oneSection), Bytes(FourSections),
       LastGoodVerdict::Replaces},
      {"cut short", Bytes(save.substr(0, 4096)), Bytes(save), LastGoodVerdict::CutShort},
      {"over a damaged copy", Bytes(oneSection), Bytes(FourSections + std::string(4, '\0')),
       LastGoodVerdict::Replaces},
      {"with zero bytes", Bytes(FourSections + std::string(4096, '\0')), Bytes(FourSections),
       LastGoodVerdict::Damaged},
      {"with one zeroed page and all its sections", Bytes(save + std::string(4096, '\0')),
       Bytes(save), LastGoodVerdict::Damaged},
      {"with zero bytes, and no last good copy", Bytes(std::string(4096, '\0')), Absent(),
       LastGoodVerdict::Damaged},
      {"unreadable", Unreadable(), Bytes(FourSections), LastGoodVerdict::Damaged},
      {"over a last good copy that cannot be read", Bytes(FourSections), Unreadable(),
       LastGoodVerdict::LastGoodUnreadable},
      {"missing", Absent(), Absent(), LastGoodVerdict::Damaged},
  };
  for (const Case& test : cases)
    EXPECT_EQ(JudgeForLastGood(test.Copy, test.LastGood), test.Expected) << test.Name;
}

// A launch profile that may be a cut save, while the last good copy that would tell is held.
TEST(ProfileRules, ACutThatCannotBeJudgedNow) {
  // The same bytes as the first row, so the read-only mark alone turns the answer to false.
  ProfileReading readOnly = Bytes("[A]\r\na=1");
  readOnly.ReadOnly = true;
  // True needs all of these: a launch profile that was read, is writable, is not already damaged
  // by its bytes and ends like a cut, and a last good copy that exists but cannot be read. An
  // absent copy gives false, since there is nothing to wait for.
  struct Case {
    const char* Name;
    ProfileReading Launch, LastGood;
    bool Expected;
  } cases[] = {
      {"ends mid-line, the last good copy held", Bytes("[A]\r\na=1"), Unreadable(), true},
      {"ends at a block's end, the last good copy held", Bytes(RulesSave().substr(0, 4096)),
       Unreadable(), true},
      {"ends in a line end, the last good copy held", Bytes(FourSections), Unreadable(), false},
      {"ends mid-line, the last good copy readable", Bytes("[A]\r\na=1"), Bytes(FourSections),
       false},
      {"ends mid-line, no last good copy", Bytes("[A]\r\na=1"), Absent(), false},
      {"read-only, which the game cannot have cut", readOnly, Unreadable(), false},
      {"damaged by its bytes already", Bytes(std::string(8, '\0')), Unreadable(), false},
      {"cannot be read itself", Unreadable(), Unreadable(), false},
  };
  for (const Case& test : cases)
    EXPECT_EQ(CutUnjudged(test.Launch, test.LastGood), test.Expected) << test.Name;
}

} // namespace

// A profile built aside goes in place only when it holds its base whole: the list changes values
// and never removes an entry, and what the disk or a file-size limit cut short is told.
TEST(ProfileRules, ABuiltProfileHoldsItsBaseWhole) {
  // Seven lines of five bytes each, 35 in all. The zero-byte row overwrites offset 10, the first
  // letter of key b, keeping the length unchanged, so size alone would not show the damage.
  const std::string base = "[A]\r\na=1\r\nb=2\r\n[B]\r\nc=3\r\n[C]\r\nd=4\r\n";
  const std::string noSection = "Gamma=1\r\n";
  // Stricter than the cut rule above: a built profile that loses its base's final line end fails
  // even when every key is there, as "a=12" from "a=12345" shows. Values may differ, and a line
  // end may be gained.
  struct Case {
    const char* Name;
    std::string Base, Built;
    bool Whole;
  } cases[] = {
      {"a value changed", base, "[A]\r\na=9\r\nb=2\r\n[B]\r\nc=3\r\n[C]\r\nd=4\r\n", true},
      {"a value emptied (NULL)", base, "[A]\r\na=\r\nb=2\r\n[B]\r\nc=3\r\n[C]\r\nd=4\r\n", true},
      {"nothing written", base, base, true},
      {"a base without a final line end, the line end written", "[A]\r\na=1", "[A]\r\na=2\r\n",
       true},
      {"a copy of a game profile without sections", noSection, noSection, true},
      {"cut after a section", base, "[A]\r\na=1\r\nb=2\r\n[B]\r\nc=3\r\n", false},
      {"cut in the middle of a line", base, base.substr(0, base.size() - 3), false},
      {"cut inside the last value", "[A]\r\na=12345\r\n", "[A]\r\na=12", false},
      {"a zero byte", base, base.substr(0, 10) + '\0' + base.substr(11), false},
      {"a zero tail", base, base + std::string(64, '\0'), false},
      {"a section lost", base, "[A]\r\na=1\r\nb=2\r\n[C]\r\nd=4\r\n", false},
      {"an entry lost", base, "[A]\r\na=1\r\n[B]\r\nc=3\r\n[C]\r\nd=4\r\n", false},
      {"one of a repeated key lost", "[A]\r\nP=1\r\nP=2\r\n", "[A]\r\nP=1\r\n", false},
      {"empty", base, "", false},
  };
  // The built profile is the first argument and its base the second, the reverse of the order in
  // the table.
  for (const Case& test : cases)
    EXPECT_EQ(HoldsItsBaseWhole(FactsOfBytes(test.Built), FactsOfBytes(test.Base)), test.Whole)
        << test.Name;
}
