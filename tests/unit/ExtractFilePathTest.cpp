#include <gtest/gtest.h>

#include "SysUtils.h"

namespace {

TEST(ExtractFilePath, CutsAfterTheLastBackslashOrDriveColon) {
  const std::pair<const char*, const char*> table[] = {
      {"C:\\Games\\Tactical Ops\\HalvexLauncher.exe", "C:\\Games\\Tactical Ops\\"},
      {"C:HalvexLauncher.exe", "C:"},
      {"\\\\server\\share\\HalvexLauncher.exe", "\\\\server\\share\\"},
      {"HalvexLauncher.exe", ""},
      {"C:\\T\xe4"
       "ctical \xd6ps\\HalvexLauncher.exe",
       "C:\\T\xe4"
       "ctical \xd6ps\\"},
  };
  for (auto [path, folder] : table)
    EXPECT_EQ(ExtractFilePath(path), folder) << path;
}

} // namespace
