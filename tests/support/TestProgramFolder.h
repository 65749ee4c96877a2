// The folder the running test program is in, ending in a separator; test data lies beside it.
#pragma once

#include <string>

std::string TestProgramFolder();
