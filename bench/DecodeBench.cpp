// Decodes a JPEG file the way the splash does (into storage laid out once, as the splash's
// bitmap is), the given number of times, and prints the time per decode in milliseconds (after
// one untimed warm-up decode).
//   DecodeBench <file.jpg> <count>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "JpegDecoder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: DecodeBench <file.jpg> <count>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<uint8_t> jpeg{std::istreambuf_iterator<char>(in), {}};
  int count = std::atoi(argv[2]);
  std::vector<uint8_t> rows;
  auto storage = [&rows](const DecodedPicture& layout) {
    rows.resize(size_t(layout.Stride) * size_t(layout.Height));
    return rows.data();
  };
  size_t checksum = DecodeJpeg(jpeg.data(), jpeg.size(), PixelDepth::TrueColor24, storage).Width;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    DecodeJpeg(jpeg.data(), jpeg.size(), PixelDepth::TrueColor24, storage);
    checksum += rows[size_t(i)];
  }
  double total =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.3f\n", count > 0 ? total / count : 0.0);
  return checksum == 0; // keeps the decodes from being optimised away
}
