#include <gtest/gtest.h>

#include "ShellErrors.h"

namespace {

// Written from Windows' documentation of ShellExecuteEx: the result codes a failed request
// returns in hInstApp (the SE_ERR_* values), and the system error each stands for, whose text the
// player is shown.
struct DocumentedResult {
  long long ShellResult;
  const char* Meaning;
  unsigned SystemError;
};

const DocumentedResult Documented[] = {
    {0, "the system is out of memory or resources", 8 /* ERROR_NOT_ENOUGH_MEMORY */},
    {2, "SE_ERR_FNF: file not found", 2 /* ERROR_FILE_NOT_FOUND */},
    {3, "SE_ERR_PNF: path not found", 3 /* ERROR_PATH_NOT_FOUND */},
    {5, "SE_ERR_ACCESSDENIED", 5 /* ERROR_ACCESS_DENIED */},
    {8, "SE_ERR_OOM: not enough memory", 8 /* ERROR_NOT_ENOUGH_MEMORY */},
    {11, "ERROR_BAD_FORMAT: not a valid program", 11 /* ERROR_BAD_FORMAT */},
    {26, "SE_ERR_SHARE: a sharing violation", 32 /* ERROR_SHARING_VIOLATION */},
    {27, "SE_ERR_ASSOCINCOMPLETE", 1155 /* ERROR_NO_ASSOCIATION */},
    {28, "SE_ERR_DDETIMEOUT", 1156 /* ERROR_DDE_FAIL */},
    {29, "SE_ERR_DDEFAIL", 1156 /* ERROR_DDE_FAIL */},
    {30, "SE_ERR_DDEBUSY", 1156 /* ERROR_DDE_FAIL */},
    {31, "SE_ERR_NOASSOC: no program for the file", 1155 /* ERROR_NO_ASSOCIATION */},
    {32, "SE_ERR_DLLNOTFOUND", 1157 /* ERROR_DLL_NOT_FOUND */},
};

// Wine's shell reports some failures (a missing file) only by the result code: the player is
// shown the documented error.
TEST(ShellErrors, EachDocumentedResultShowsItsSystemError) {
  for (const DocumentedResult& result : Documented)
    EXPECT_EQ(LaunchErrorCode(0, result.ShellResult), result.SystemError) << result.Meaning;
}

// Whatever the code, a failed start is never shown as success; the system's own code, when it
// set one, wins.
TEST(ShellErrors, AFailedStartIsNeverReportedAsSuccess) {
  for (long long shellResult = -1; shellResult <= 64; ++shellResult)
    EXPECT_NE(LaunchErrorCode(0, shellResult), 0u) << "shell result " << shellResult;
  EXPECT_EQ(LaunchErrorCode(193, 2), 193u) << "the system's own code when it set one";
}

} // namespace
