// Both programs carry a manifest Windows accepts and the project's one version.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "HalvexVersion.h"
#include "TestFiles.h"

namespace {

// Checks the built programs through their embedded resources, without starting them. ManifestOf
// reads the raw manifest text for the first test, while the second hands the same resource to
// Windows and looks at which comctl32 gets loaded. The third compares the version resource, in its
// binary and text forms, with the macros from the version header. Each test loops over this list,
// so a program added here gets all three checks.
const char* const Programs[] = {"HalvexLauncher.exe", "HalvexCheck.exe"};

std::string ManifestOf(const std::string& program) {
  // Mapping the program as data gives access to its resources without running any of its code.
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  // A program that cannot be opened and one without this manifest both give an empty string, which
  // the caller asserts against.
  if (!module)
    return "";
  std::string text;
  // The resource is not zero-terminated, so its length comes from SizeofResource. The bytes are
  // copied because the pointer is good only until FreeLibrary.
  if (HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)))
    text.assign(static_cast<const char*>(LockResource(LoadResource(module, found))),
                SizeofResource(module, found));
  FreeLibrary(module);
  return text;
}

TEST(ProgramResources, ManifestAsksForTodaysControlsAndNamesWindows7To11) {
  for (const char* name : Programs) {
    std::string manifest = ManifestOf(TestProgramFolder() + name);
    ASSERT_FALSE(manifest.empty()) << name;
    for (const char* wanted :
         {"level=\"asInvoker\"", "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
          "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
          "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
      EXPECT_NE(manifest.find(wanted), std::string::npos) << name << " lacks " << wanted;
    // The open-ended tag also matches longer names such as <dpiAwareness.
    EXPECT_EQ(manifest.find("<dpiAware"), std::string::npos) << name << ": not DPI-aware";
  }
}

// The system reads the manifest the way it does when it starts the program: with an activation
// context made from it active, comctl32 comes from the Common-Controls 6.0 assembly. (Wine's
// copy there reports itself as 5.81 through DllGetVersion, so the assembly is told by its folder.)
TEST(ProgramResources, TheSystemTakesTheManifestAndFindsCommonControls6) {
  for (const char* name : Programs) {
    std::string program = TestProgramFolder() + name;
    ACTCTXA context{};
    context.cbSize = sizeof context;
    // Without this flag lpResourceName is ignored.
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = program.c_str();
    context.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE activation = CreateActCtxA(&context);
    ASSERT_NE(activation, INVALID_HANDLE_VALUE) << name << ": error " << GetLastError();
    ULONG_PTR cookie = 0;
    ASSERT_TRUE(ActivateActCtx(activation, &cookie));
    // The context must be active at this call, since it decides which assembly the bare name
    // resolves to.
    HMODULE controls = LoadLibraryA("comctl32.dll");
    char path[MAX_PATH] = {};
    GetModuleFileNameA(controls, path, sizeof path);
    std::string folder = path;
    for (char& c : folder)
      c = char(tolower((unsigned char)c));
    EXPECT_NE(folder.find("microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
              std::string::npos)
        << name << ": " << path;
    FreeLibrary(controls);
    DeactivateActCtx(0, cookie);
    ReleaseActCtx(activation);
  }
}

TEST(ProgramResources, VersionResourcesCarryTheProjectVersion) {
  // The macro expands to a comma-separated list: 1,2,3,0 would need high word 1, low word 2, then
  // high word 3. A fourth number is not compared.
  const WORD expected[] = {HALVEX_VERSION_COMMAS};
  for (const char* name : Programs) {
    std::string program = TestProgramFolder() + name;
    DWORD size = GetFileVersionInfoSizeA(program.c_str(), nullptr);
    ASSERT_GT(size, 0u) << name;
    // Both queries return pointers into this buffer, so it must outlive them.
    std::string data(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoA(program.c_str(), 0, size, data.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), expected[0]) << name;
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), expected[1]) << name;
    EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), expected[2]) << name;
    char* text = nullptr;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\040904E4\\ProductVersion",
                               reinterpret_cast<void**>(&text), &length));
    EXPECT_STREQ(text, HALVEX_VERSION_TEXT) << name;
  }
}

} // namespace
