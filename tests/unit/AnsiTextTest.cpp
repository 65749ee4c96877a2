/*
 * Checks the ANSI text helpers against Windows and against known bytes. Comparisons have no fixed
 * answers: each pair must come out as CompareStringA has it under the user's locale. Conversions
 * beyond ASCII depend on the machine's code page, so only the matching table row is tested.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "AnsiText.h"

namespace {

bool SystemSaysEqual(const std::string& a, const std::string& b) {
  // A failed call returns 0, which counts as not equal.
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), int(a.size()), b.data(),
                        int(b.size())) == CSTR_EQUAL;
}

// The comparison settles printable ASCII itself: it must agree with the system's everywhere.
TEST(AnsiText, ComparesIgnoringCaseAsTheSystemDoes) {
  const std::pair<const char*, const char*> pairs[] = {
      {"Gamma", "gamma"},
      {"GAMMA", "gamma"},
      {"Gamma", "Gama"},
      {"co-op", "coop"},
      {"it's", "its"},
      {"a_b", "A_B"},
      {"Key1", "key1"},
      {"Key1", "Key2"},
      {"[x]", "[X]"},
      {"a=b", "A=B"},
      {"@", "`"},
      {"Z", "z"},
      {"Stra\xdf"
       "e",
       "Strasse"},
      {"\xc4gir", "\xe4gir"},
      {"Gam\xadma", "Gamma"},
      {"a\x01"
       "b",
       "ab"},
      {"", ""},
      {"", "a"},
  };
  for (auto [a, b] : pairs)
    EXPECT_EQ(SameTextIgnoringCase(a, b), SystemSaysEqual(a, b)) << "[" << a << "] [" << b << "]";
}

// The files' text crosses to the program's own UTF-8 and back unchanged, and a character the
// code page lacks is told apart from one it has.
TEST(AnsiText, ConvertsBetweenTheCodePageAndUtf8) {
  std::string ansi;
  for (int byte = 0x20; byte < 0x7f; ++byte)
    ansi += char(byte);
  EXPECT_EQ(AnsiToUtf8(ansi), ansi) << "ASCII is the same in both";
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(ansi)), ansi);
  struct Case {
    unsigned CodePage;
    std::string Utf8;
    std::string Ansi;
  };
  const Case cases[] = {
      {1252, "Jürgen Öl ß €", "J\xfcrgen \xd6l \xdf \x80"},
      {1251, "Игры ю", "\xc8\xe3\xf0\xfb \xfe"},
      {932, "表ソ游", "\x95\x5c\x83\x5c\x9f\xe0"},
  };
  bool fits = true;
  // The flag starts as the opposite of what is expected, here and below, so a call that never sets
  // it fails the test.
  Utf8ToAnsi("🎮", &fits);
  EXPECT_FALSE(fits) << "no ANSI code page holds an emoji";
  fits = true;
  // Code page 1252 has no Cyrillic letters, so it gets those; others get the umlauts, which 1251
  // and 932 lack.
  Utf8ToAnsi(GetACP() == 1252 ? "Игры" : "Jürgen Öl", &fits);
  EXPECT_FALSE(fits) << "not even as a look-alike";
  const Case* ours = nullptr;
  for (const Case& test : cases)
    ours = test.CodePage == GetACP() ? &test : ours;
  // Skips only the table check; the expectations above have already run on every code page.
  if (!ours)
    GTEST_SKIP() << "the letters beyond ASCII: no table for code page " << GetACP();
  EXPECT_EQ(AnsiToUtf8(ours->Ansi), ours->Utf8);
  fits = false;
  EXPECT_EQ(Utf8ToAnsi(ours->Utf8, &fits), ours->Ansi);
  EXPECT_TRUE(fits) << ours->Utf8;
}

} // namespace
