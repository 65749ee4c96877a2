// The shell reports a failed start in two ways: the thread's last error, and the request's
// result code. Needs no Windows API.
#pragma once

// The system error code matching a shell result code (SE_ERR_* numbers); 0 for a code that
// is not an error.
unsigned SystemErrorForShellResult(long long shellResult);

// The error to report for a failed start: the last error when the system set one, otherwise
// the one matching the shell's result code, so that a failure is never reported as success.
unsigned LaunchErrorCode(unsigned lastError, long long shellResult);
