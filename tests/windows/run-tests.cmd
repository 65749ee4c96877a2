@echo off
rem Runs the Windows tests from built programs and checks the release zip, on a Windows runner or
rem under Wine:  run-tests.cmd BIN DIST EXAMPLES
rem   BIN       the test programs: unit_tests.exe, e2e_tests.exe, HalvexLauncher.exe,
rem             HalvexCheck.exe, the stand-in game TacticalOps.exe, CrashesOnPurpose.exe,
rem             PackageTool.exe, testdata\
rem   DIST      HalvexLauncher-<version>-windows.zip and its .sha256
rem   EXAMPLES  the sample TacticalOps.ini the unpacked checker is tried on
rem GTEST_FILTER, when set, narrows the test programs' cases (GoogleTest reads it). With
rem HALVEX_RUN_RESULTS set to a folder, each test program's run leaves a JUnit file there
rem (<program>-run.xml), failed with its exit code unless it exited with 0: a program that crashed
rem writes no GoogleTest results, and would otherwise be missing from the summary. Each step is
rem checked with "if %errorlevel% neq 0": any exit code but 0 fails, the negative ones of a crash
rem (0xC0000005) or a missing DLL (0xC0000135) included, which "if errorlevel 1" lets pass. (Wine's
rem cmd takes "||" after a quoted program as always true.)
setlocal
set "BIN=%~f1"
set "DIST=%~f2"
set "EXAMPLES=%~f3"
if "%~3"=="" (
  echo usage: run-tests.cmd BIN DIST EXAMPLES
  exit /b 2
)
if defined GTEST_FILTER echo test cases: %GTEST_FILTER%
if defined HALVEX_RUN_RESULTS if not exist "%HALVEX_RUN_RESULTS%" mkdir "%HALVEX_RUN_RESULTS%"

echo === unit tests
"%BIN%\unit_tests.exe"
call :run_result unit_tests %errorlevel%
if %errorlevel% neq 0 goto failed
echo === end-to-end tests
"%BIN%\e2e_tests.exe"
call :run_result e2e_tests %errorlevel%
if %errorlevel% neq 0 goto failed

echo === the release zip
set "ZIP="
rem (dir rather than a quoted wildcard in "for", which Wine's cmd does not expand)
for /f "delims=" %%Z in ('dir /b "%DIST%\HalvexLauncher-*-windows.zip"') do set "ZIP=%DIST%\%%Z"
if not defined ZIP (
  echo no release zip in %DIST%
  goto failed
)
"%BIN%\PackageTool.exe" verify "%ZIP%" "%ZIP%.sha256"
if %errorlevel% neq 0 goto failed
set "GAME=%TEMP%\halvex runner %RANDOM%"
mkdir "%GAME%"
if %errorlevel% neq 0 goto failed
"%BIN%\PackageTool.exe" unzip "%ZIP%" "%GAME%"
if %errorlevel% neq 0 goto failed
rem Wine's cmd now and then cannot start a program just unpacked on a busy machine, status 9009,
rem and the same start succeeds a moment later: it is said, and the checker started once more.
"%GAME%\HalvexCheck.exe" --version
if %errorlevel% neq 9009 goto version_shown
echo note: the unpacked checker could not be started, status 9009: started once more
"%GAME%\HalvexCheck.exe" --version
:version_shown
if %errorlevel% neq 0 goto failed

echo === the unpacked checker on the example folder
copy /y "%EXAMPLES%\TacticalOps.ini" "%GAME%\TacticalOps.ini" >nul
if %errorlevel% neq 0 goto failed
copy /y "%GAME%\Halvex.settings.example" "%GAME%\Halvex.settings" >nul
if %errorlevel% neq 0 goto failed
"%GAME%\HalvexCheck.exe" "%GAME%"
if %errorlevel% neq 9009 goto example_checked
echo note: the unpacked checker could not be started, status 9009: started once more
"%GAME%\HalvexCheck.exe" "%GAME%"
:example_checked
rem The example list misspells a key on purpose: some lines are skipped, status 1.
if %errorlevel% neq 1 goto wrongstatus
rmdir /s /q "%GAME%"
echo === all passed
exit /b 0

:run_result
rem PROGRAM CODE: the run's JUnit file when HALVEX_RUN_RESULTS names a folder; exits with CODE.
if not defined HALVEX_RUN_RESULTS exit /b %2
if "%2"=="0" (
  >"%HALVEX_RUN_RESULTS%\%1-run.xml" echo ^<testsuite name="run-tests" tests="1" failures="0"^>^<testcase name="%1" status="run"/^>^</testsuite^>
) else (
  >"%HALVEX_RUN_RESULTS%\%1-run.xml" echo ^<testsuite name="run-tests" tests="1" failures="1"^>^<testcase name="%1" status="run"^>^<failure message="%1 exited with %2"/^>^</testcase^>^</testsuite^>
)
exit /b %2

:wrongstatus
echo the checker's exit status on the example folder is not 1
:failed
echo === FAILED
if defined GAME if exist "%GAME%" rmdir /s /q "%GAME%"
exit /b 1
