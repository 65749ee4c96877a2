// File-name helpers.
#pragma once

#include <string>
#include <string_view>

// The path cut after its last backslash or drive colon (empty when it has neither).
// Steps over double-byte characters, whose second byte may look like a backslash.
std::string ExtractFilePath(std::string_view path);

// The folder of the running program, ending in a backslash. Windows only.
std::string ProgramDirectory();
