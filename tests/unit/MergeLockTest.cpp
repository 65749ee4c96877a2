// One merge per game folder at a time: the lock's name, and who waits for whom.
#include <gtest/gtest.h>

#include <windows.h>

#include <future>
#include <iterator>
#include <thread>
#include <vector>

#include "Handles.h"
#include "MergeLock.h"
#include "OverlayMerge.h"
#include "TestFiles.h"
#include "WideText.h"

namespace {

TEST(MergeLock, OneNameForEverySpellingOfAFolder) {
  TempFolder folder("halvex Lock Folder");
  std::string path = folder.Path(); // ends in a backslash
  std::string withoutSeparator = path.substr(0, path.size() - 1);
  std::string upper = path, lower = path, slashes = path;
  for (char& c : upper)
    c = char(toupper((unsigned char)c));
  for (char& c : lower)
    c = char(tolower((unsigned char)c));
  for (char& c : slashes)
    c = c == '\\' ? '/' : c;
  std::string name = MergeLock::NameFor(path);
  for (const std::string& spelling :
       {withoutSeparator, upper, lower, slashes, path + "sub\\..\\", path + ".\\"})
    EXPECT_EQ(MergeLock::NameFor(spelling), name) << spelling;
  EXPECT_EQ(name.rfind("Global\\", 0), 0u);

  TempFolder other("halvex Lock Folder");
  EXPECT_NE(MergeLock::NameFor(other.Path()), name);
  std::string deep = path + std::string(300, 'x') + "\\";
  EXPECT_TRUE(MergeLock(deep, 0).Held()) << "a folder path of any length gives a usable lock";
}

// The lock is a kernel mutex: owned per thread, so other threads stand in for other launchers.
bool TryLockElsewhere(const std::string& folder) {
  return std::async(std::launch::async, [&] { return MergeLock(folder, 0).Held(); }).get();
}

TEST(MergeLock, HeldForOneFolderOnlyAndReleasedWithTheObject) {
  TempFolder first("halvex lock"), second("halvex lock");
  {
    MergeLock held(first.Path());
    ASSERT_TRUE(held.Held());
    EXPECT_FALSE(TryLockElsewhere(first.Path()));
    EXPECT_FALSE(TryLockElsewhere(first.Path().substr(0, first.Path().size() - 1)));
    EXPECT_TRUE(TryLockElsewhere(second.Path())) << "other folders never wait";
  }
  EXPECT_TRUE(TryLockElsewhere(first.Path()));
}

TEST(MergeLock, ALockWhoseHolderDiedCountsAsFree) {
  TempFolder folder("halvex lock");
  std::string name = MergeLock::NameFor(folder.Path());
  // A thread that ends holding the mutex abandons it, as a killed process does.
  HANDLE left = nullptr;
  std::thread([&] {
    left = CreateMutexW(nullptr, TRUE, Wide(name).c_str());
    // Ends without ReleaseMutex; the handle stays open, as a dying process would leave it
    // until the system closes it.
  }).join();
  ASSERT_NE(left, nullptr);
  KernelHandle leftOwner(left);
  TNamedMutexLock lock(name, 5000);
  EXPECT_TRUE(lock.Held());
  EXPECT_TRUE(lock.Abandoned());
}

// Two shortcuts may reach one folder by different paths: its short 8.3 name, or a drive letter
// standing for it (subst). They merge one at a time all the same.
TEST(MergeLock, OneLockHoweverTheFolderIsReached) {
  TempFolder folder("halvex lock reached by several paths");
  std::wstring longPath = Wide(folder.Path());
  std::vector<std::string> ways;
  wchar_t shortPath[MAX_PATH * 2];
  DWORD length = GetShortPathNameW(longPath.c_str(), shortPath, DWORD(std::size(shortPath)));
  if (length > 0 && length < std::size(shortPath) && Utf8(shortPath) != folder.Path())
    ways.push_back(Utf8(shortPath)); // none where the volume keeps no 8.3 names
  std::wstring drive;
  for (wchar_t letter = L'P'; letter <= L'Y' && drive.empty(); ++letter)
    if (GetDriveTypeW((std::wstring(1, letter) + L":\\").c_str()) == DRIVE_NO_ROOT_DIR &&
        DefineDosDeviceW(0, (std::wstring(1, letter) + L":").c_str(),
                         longPath.substr(0, longPath.size() - 1).c_str()))
      drive = std::wstring(1, letter) + L":";
  // Wine accepts the definition but reaches no file through it.
  if (!drive.empty() && GetFileAttributesW((drive + L"\\").c_str()) != INVALID_FILE_ATTRIBUTES)
    ways.push_back(Utf8(drive) + "\\");
  if (ways.empty())
    GTEST_SKIP()
        << "this volume keeps no 8.3 names, and no drive letter could stand for the folder";

  MergeLock held(folder.Path());
  ASSERT_TRUE(held.Held());
  for (const std::string& way : ways) {
    EXPECT_EQ(MergeLock::NameFor(way), MergeLock::NameFor(folder.Path())) << way;
    EXPECT_FALSE(TryLockElsewhere(way)) << way;
  }
  if (!drive.empty())
    DefineDosDeviceW(DDD_REMOVE_DEFINITION, drive.c_str(), nullptr);
}

// Another kind of object by the lock's name (or another account's mutex) keeps the lock from
// being opened: a launcher then merges without it, at once and as usual, and says why to no one
// but the checker.
TEST(MergeLock, ALockThatCannotBeOpenedIsNotWaitedForAndTheMergeGoesOn) {
  TempFolder folder("halvex lock");
  KernelHandle squatter(
      CreateEventW(nullptr, TRUE, FALSE, Wide(MergeLock::NameFor(folder.Path())).c_str()));
  ASSERT_TRUE(squatter);
  MergeLock lock(folder.Path()); // would wait for ever if it waited at all
  EXPECT_FALSE(lock.Held());
  EXPECT_NE(lock.OpenError(), 0u);

  folder.Write("TacticalOps.ini", "[Net]\r\nName=Player\r\n");
  folder.Write("Halvex.settings", "Net Name Wolf\r\n");
  RunOverlayMerge(OverlayFiles::In(folder.Path()));
  EXPECT_EQ(folder.Read("Halvex.ini"), "[Net]\r\nName=Wolf\r\n");
}

} // namespace
