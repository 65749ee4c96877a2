/*
 * Applies a named cut to a file's bytes in memory; EveryPowerCut makes names that CutShort takes,
 * as a kind alone or kind@offset.
 */
#include "PowerCut.h"

#include <algorithm>

namespace {

size_t At(const std::string& cut) {
  size_t at = cut.find('@');
  return at == std::string::npos ? 0 : std::stoul(cut.substr(at + 1));
}

} // namespace

std::string CutShort(const std::string& save, const std::string& cut) {
  std::string kind = cut.substr(0, cut.find('@'));
  // Kept within the save, so the fills and cuts below stay in range for a short one.
  size_t at = std::min(At(cut), save.size());
  std::string out = save;
  // For lineend@4, "a\nbc" has its last line end at byte 1 and keeps 2 bytes; with none found,
  // npos + 1 wraps to 0 and leaves nothing.
  if (kind == "empty")
    out.clear();
  else if (kind == "zeros")
    out.assign(save.size(), '\0');
  else if (kind == "zerotail")
    std::fill(out.begin() + long(at), out.end(), '\0');
  else if (kind == "zeropage")
    std::fill(out.begin() + long(at), out.begin() + long(std::min(at + PageSize, save.size())),
              '\0');
  else if (kind == "lineend")
    out.resize(at == 0 ? 0 : save.rfind('\n', at - 1) + 1);
  else if (kind == "midline" || kind == "block")
    out.resize(at);
  return out;
}

std::vector<std::string> EveryPowerCut(const std::string& save) {
  std::vector<std::string> cuts{"empty", "zeros"};
  for (size_t page = 0; page < save.size(); page += PageSize) {
    cuts.push_back("zerotail@" + std::to_string(page));
    cuts.push_back("zeropage@" + std::to_string(page));
    if (page > 0)
      cuts.push_back("block@" + std::to_string(page));
  }
  cuts.push_back("lineend@" + std::to_string(save.size() / 2));
  cuts.push_back("midline@" + std::to_string(save.size() / 2 + 3));
  return cuts;
}
