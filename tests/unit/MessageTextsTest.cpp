#include <gtest/gtest.h>

#include <string>

#include "Exceptions.h"
#include "MessageTexts.h"

namespace {

struct TextCase {
  std::string Input;
  std::string Expected;
};

class FullStopRule : public testing::TestWithParam<TextCase> {};

TEST_P(FullStopRule, AppendsAFullStopOnlyAfterCharactersSortingAfterIt) {
  EXPECT_EQ(WithFullStop(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FullStopRule,
    testing::Values(TextCase{"Datei nicht gefunden", "Datei nicht gefunden."},
                    TextCase{"Listenindex (2)", "Listenindex (2)"},
                    TextCase{"E/A-Fehler 32", "E/A-Fehler 32."},
                    TextCase{"Ends with a full stop.", "Ends with a full stop."},
                    TextCase{"Ends with a comma,", "Ends with a comma,"},  // ',' sorts before '.'
                    TextCase{"Ends with a slash/", "Ends with a slash/."}, // '/' sorts after '.'
                    TextCase{"Ends with a blank ", "Ends with a blank "},
                    TextCase{"Ends with an umlaut ü", "Ends with an umlaut ü."}, TextCase{"", ""}));

class MessageTail : public testing::TestWithParam<TextCase> {};

TEST_P(MessageTail, StripsBlanksControlCharactersAndFullStops) {
  EXPECT_EQ(StripMessageTail(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(SystemTexts, MessageTail,
                         testing::Values(TextCase{"File not found.\r\n", "File not found"},
                                         TextCase{"Access denied. . \t", "Access denied"},
                                         TextCase{"No tail", "No tail"},
                                         TextCase{"Version 1.0", "Version 1.0"},
                                         TextCase{"...", ""}, TextCase{"", ""}));

// Codes no failure of the list can be made to give in a test (the others are made to happen in
// SettingsFileTest): the texts the launcher is known by, and the rule for any other code.
TEST(MessageTexts, FileErrorsThatCannotBeMadeToHappen) {
  const std::pair<int, const char*> table[] = {
      {4, "Zu viele geöffnete Dateien"},
      {100, "Versuch hinter dem Dateiende zu lesen"},
      {101, "Zu wenig Speicherplatz"},
      {106, "Ungültige numerische Eingabe"},
      {0, "E/A-Fehler 0"},
      {1450, "E/A-Fehler 1450"},
  };
  for (auto [code, text] : table)
    EXPECT_EQ(EInOutError(code).Message, text) << "code " << code;
}

TEST(MessageTexts, ListAndProfileErrors) {
  EXPECT_EQ(ListIndexErrorText(2), "Listenindex überschreitet das Maximum (2)");
  EXPECT_EQ(IniWriteErrorText("C:\\Games\\Halvex.ini"),
            "In C:\\Games\\Halvex.ini kann nicht geschrieben werden");
  EXPECT_EQ(OpenErrorText("C:\\Games\\TacticalOps.ini", "Zugriff verweigert"),
            "C:\\Games\\TacticalOps.ini kann nicht gelesen werden: Zugriff verweigert");
}

// The failure's own text ends in a full stop before the sentence that follows it; the box adds
// the last one.
TEST(MessageTexts, AGameNotStartedIsSaidAfterTheFailure) {
  std::string failure = CreateErrorText("C:\\Games\\Halvex.ini", "Zugriff verweigert");
  EXPECT_EQ(WithFullStop(GameNotStartedText(failure)),
            "C:\\Games\\Halvex.ini kann nicht angelegt werden: Zugriff verweigert. Das Spiel wurde "
            "nicht gestartet; beim nächsten Start wird es erneut versucht.");
}

} // namespace
