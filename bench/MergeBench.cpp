// Times the settings merge under the profile service against a floor that makes the same
// profile calls with no launcher code around them, and against reading and writing the profile
// once. Prints one line per case: lines, profile size, fixture age, merge, floor, physical (ms).
//   MergeBench <folder> <lines> <profile bytes> <fresh|aged> <repeats>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchFixtures.h"
#include "OverlayMerge.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void WriteFile(const std::string& path, const std::string& content, bool aged) {
  std::ofstream(path, std::ios::binary) << content;
  if (!aged)
    return;
  HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
  t.QuadPart -= 60ULL * 10000000ULL; // a minute old
  FILETIME old{t.LowPart, t.HighPart};
  SetFileTime(file, nullptr, nullptr, &old);
  CloseHandle(file);
}

struct Fixture {
  std::string Folder, Profile, Settings;
  bool Aged;
  void Lay() const {
    DeleteFileA((Folder + "Halvex.ini").c_str());
    WriteFile(Folder + "TacticalOps.ini", Profile, Aged);
    WriteFile(Folder + "Halvex.settings", Settings, Aged);
  }
};

// The same profile calls the merge makes, from lines already split, with nothing around them.
void Floor(const Fixture& fixture, const std::vector<std::string>& lines) {
  std::string game = fixture.Folder + "TacticalOps.ini", launch = fixture.Folder + "Halvex.ini";
  CopyFileA(game.c_str(), launch.c_str(), TRUE);
  std::vector<char> keys(16384);
  for (size_t i = 0; i + 2 < lines.size(); i += 3) {
    // The whole key list, as the key check reads it: the buffer doubles while it is full.
    while (GetPrivateProfileStringA(lines[i].c_str(), nullptr, nullptr, keys.data(),
                                    DWORD(keys.size()), game.c_str()) >= keys.size() - 2)
      keys.resize(keys.size() * 2);
    WritePrivateProfileStringA(lines[i].c_str(), lines[i + 1].c_str(), lines[i + 2].c_str(),
                               launch.c_str());
  }
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, game.c_str());
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, launch.c_str());
}

// Reading the game profile once and writing the launch profile once.
void Physical(const Fixture& fixture) {
  std::ifstream in(fixture.Folder + "TacticalOps.ini", std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  std::ofstream(fixture.Folder + "Halvex.ini", std::ios::binary) << content;
}

std::vector<std::string> SplitLines(const std::string& settings) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t i = 0; i <= settings.size(); ++i)
    if (i == settings.size() || settings[i] == ' ' || settings[i] == '\r' || settings[i] == '\n') {
      if (i > start)
        fields.push_back(settings.substr(start, i - start));
      start = i + 1;
    }
  return fields;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: MergeBench <folder> <lines> <profile bytes> <fresh|aged> <repeats>\n");
    return 2;
  }
  Fixture fixture;
  fixture.Folder = argv[1];
  int lines = std::atoi(argv[2]), keysPerSection = 0, repeats = std::atoi(argv[5]);
  fixture.Profile = MakeProfile(size_t(std::atol(argv[3])), keysPerSection);
  fixture.Settings = MakeSettings(lines, keysPerSection);
  fixture.Aged = std::string(argv[4]) == "aged";
  std::vector<std::string> fields = SplitLines(fixture.Settings);

  std::vector<double> merge, floor, physical;
  auto timeMerge = [&] {
    fixture.Lay();
    auto start = Clock::now();
    RunOverlayMerge(OverlayFiles::In(fixture.Folder));
    merge.push_back(Milliseconds(start));
  };
  auto timeFloor = [&] {
    fixture.Lay();
    auto start = Clock::now();
    Floor(fixture, fields);
    floor.push_back(Milliseconds(start));
  };
  // The order alternates between runs, so that neither side inherits the other's leftovers in
  // the profile service's cache more often.
  for (int r = 0; r < repeats; ++r) {
    if (r % 2 == 0) {
      timeMerge();
      timeFloor();
    } else {
      timeFloor();
      timeMerge();
    }
    fixture.Lay();
    auto start = Clock::now();
    Physical(fixture);
    physical.push_back(Milliseconds(start));
  }
  std::printf("%d %zu %s %.2f %.2f %.3f\n", lines, fixture.Profile.size(), argv[4], Median(merge),
              Median(floor), Median(physical));
  return 0;
}
