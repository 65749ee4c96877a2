#include <gtest/gtest.h>

#include "SysUtils.h"

namespace {

TEST(ExtractFilePath, CutsAfterTheLastBackslashOrDriveColon) {
  const std::pair<const char*, const char*> table[] = {
      {"C:\\Games\\Tactical Ops\\HalvexLauncher.exe", "C:\\Games\\Tactical Ops\\"},
      {"C:HalvexLauncher.exe", "C:"},
      {"\\\\server\\share\\HalvexLauncher.exe", "\\\\server\\share\\"},
      {"HalvexLauncher.exe", ""},
      {"C:\\Täctical Öps\\HalvexLauncher.exe", "C:\\Täctical Öps\\"},
      // UTF-8 of letters whose bytes a double-byte code page would read as lead bytes.
      {"C:\\Игры 游戏\\TO 🎮\\HalvexLauncher.exe", "C:\\Игры 游戏\\TO 🎮\\"},
  };
  for (auto [path, folder] : table)
    EXPECT_EQ(ExtractFilePath(path), folder) << path;
}

} // namespace
