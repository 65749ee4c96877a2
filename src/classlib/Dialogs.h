// A modal message dialog made of standard dialog controls: the text, word-wrapped to at most
// half the screen width, and one "OK" button that is both the default and the cancel button.
// No icon. Centred on the screen; owned by the main form when there is one.
#pragma once

#include <string>

void ShowMessageDialog(const std::string& text, const std::string& caption);
