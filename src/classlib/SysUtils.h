// File-name helpers. Paths are UTF-8 (see WideText.h).
#pragma once

#include <string>
#include <string_view>

// The path cut after its last backslash or drive colon (empty when it has neither).
std::string ExtractFilePath(std::string_view path);

// The folder of the running program, ending in a backslash, every letter of its name kept.
// Windows only.
std::string ProgramDirectory();

// The system's message text for an error code, in the user's language, without trailing
// blanks, control characters and full stops. Windows only.
std::string SystemErrorMessage(unsigned errorCode);
