// What a power cut leaves of a file that was being rewritten in place and not yet flushed: the
// file system keeps its new length, but pages that never reached the disk read as zeros, or the
// length itself was cut short. Needs no Windows API.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

const size_t PageSize = 4096;

// The save as a power cut leaves it, by name:
//   empty            nothing written
//   zeros            as many zero bytes as the save has
//   zerotail@N       zeros from byte N to the end
//   zeropage@N       the 4 KB page at byte N zeroed
//   block@N          the length cut at byte N, a 4 KB block boundary: every byte before it real
//   lineend@N        cut after the last line end before byte N
//   midline@N        cut at byte N
// An unknown name leaves the save as it is.
std::string CutShort(const std::string& save, const std::string& cut);

// Every way the cut above can leave a save of these bytes: empty, all zeros, a zero tail from
// every page boundary, one zero page at every page boundary, the length cut at every page
// boundary, a cut at a line end and one mid-line.
std::vector<std::string> EveryPowerCut(const std::string& save);
