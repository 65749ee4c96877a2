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

#include "BenchFixtures.h"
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
