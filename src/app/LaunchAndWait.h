// Starting a program through the Windows shell and waiting for it to end. Texts are UTF-8.
#pragma once

#include <string>

// Starts file with the parameter text ("open" verb, normal window, the launcher's working
// folder) and returns when the process it created has ended, keeping the message queue
// serviced meanwhile. A failed start is reported in a message dialog with the system's text
// for the error; the call returns once the dialog is dismissed.
void LaunchAndWait(const std::string& file, const std::string& parameters);
