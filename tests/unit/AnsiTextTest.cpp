#include <gtest/gtest.h>

#include <windows.h>

#include "AnsiText.h"

namespace {

bool SystemSaysEqual(const std::string& a, const std::string& b) {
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

TEST(AnsiText, ProgramTextsReachTheWesternEuropeanCodePage) {
  if (GetACP() != 1252)
    GTEST_SKIP() << "code page " << GetACP();
  EXPECT_EQ(ToAnsi("Ungültiger Dateiname"), "Ung\xfcltiger Dateiname");
  EXPECT_EQ(ToAnsi("geöffnete"), "ge\xf6"
                                 "ffnete");
}

} // namespace
