// Times the settings checker against the start's own merge of the same list, side by side, on a
// folder whose launch profile is a whole copy of the game profile. Prints one line: lines,
// profile size, check, merge (ms, medians), and, where the checker tries the start's build,
// that trial alone.
//   CheckBench <folder> <lines> <profile bytes> <repeats>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "OverlayMerge.h"
#include "SettingsCheck.h"
#if __has_include("DryRun.h")
#include "DryRun.h"
#include "Exceptions.h"
#include "Plan.h"
#define HALVEX_BENCH_TRIAL 1
#endif

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A profile of about the given size, 20 sections of equal numbers of keys, and a list of lines
// that each change one of its values.
std::string MakeProfile(size_t bytes, int& keysPerSection) {
  const size_t entryBytes = std::string("SettingNumber00000=SomeValue0000\r\n").size();
  keysPerSection = int(std::max<size_t>(1, bytes / entryBytes / 20));
  std::string profile;
  char entry[64];
  for (int s = 0; s < 20; ++s) {
    profile += "[Section" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < keysPerSection; ++k) {
      std::snprintf(entry, sizeof entry, "SettingNumber%05d=SomeValue%04d\r\n", k, k % 10000);
      profile += entry;
    }
  }
  return profile;
}

std::string MakeSettings(int lines, int keysPerSection) {
  std::string settings;
  char line[96];
  for (int i = 0; i < lines; ++i) {
    std::snprintf(line, sizeof line, "Section%d SettingNumber%05d NewValue%d\r\n", i % 20,
                  (i * 7) % keysPerSection, i);
    settings += line;
  }
  return settings;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: CheckBench <folder> <lines> <profile bytes> <repeats>\n");
    return 2;
  }
  std::string folder = argv[1];
  int lines = std::atoi(argv[2]), keysPerSection = 0, repeats = std::atoi(argv[4]);
  std::string profile = MakeProfile(size_t(std::atol(argv[3])), keysPerSection);
  OverlayFiles files = OverlayFiles::In(folder);
  auto lay = [&] {
    for (const std::string& leftover : {files.LastGoodCopy, files.DamagedCopy})
      DeleteFileA(leftover.c_str());
    std::ofstream(files.GameProfile, std::ios::binary) << profile;
    std::ofstream(files.LaunchProfile, std::ios::binary) << profile;
    std::ofstream(files.SettingsList, std::ios::binary) << MakeSettings(lines, keysPerSection);
  };
  std::vector<double> check, merge, trial;
  for (int r = 0; r < repeats; ++r) {
    lay();
    auto start = Clock::now();
    CheckSettings(files);
    check.push_back(Milliseconds(start));
#ifdef HALVEX_BENCH_TRIAL
    start = Clock::now();
    try {
      DryRunBuild(PlanStart(ReadFolder(files), files), files);
    } catch (const Exception&) {
    }
    trial.push_back(Milliseconds(start));
#endif
    lay();
    start = Clock::now();
    RunOverlayMerge(files);
    merge.push_back(Milliseconds(start));
  }
  std::printf("%d %zu %.2f %.2f", lines, profile.size(), Median(check), Median(merge));
  if (!trial.empty())
    std::printf(" %.2f", Median(trial));
  std::printf("\n");
  return 0;
}
