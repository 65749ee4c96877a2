// Decodes a JPEG picture with libjpeg (IJG interface) into rows laid out as a top-down
// Windows device-independent bitmap. Needs no Windows API.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

enum class PixelDepth { TrueColor24, Palette8 };

struct DecodedPicture {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 0;         // 24 (blue, green, red) or 8 (index into Palette)
  int Stride = 0;               // bytes per row, a multiple of 4
  std::vector<uint8_t> Rows;    // Height rows of Stride bytes, top row first
  std::vector<uint8_t> Palette; // 8-bit pictures: blue, green, red, 0 for each colour
};

// How large a picture may be: a header asking for more pixels is refused with EJPEG before
// anything is allocated, and libjpeg's own working memory (whole-image buffers of progressive
// and palette decodes) is held to WorkingBytesPerPixel bytes a permitted pixel.
struct DecodeLimits {
  unsigned long long MaxPixels = 16384ull * 16384ull;
  static constexpr unsigned WorkingBytesPerPixel = 4;
};

// Where decoded rows go: given the picture's layout (everything but Rows), returns storage for
// Height rows of Stride bytes, or null to stop with an error.
using RowStorage = std::function<uint8_t*(const DecodedPicture& layout)>;

// Decodes at full scale with the most accurate DCT and smoothed (fancy) upsampling; a palette
// picture gets at most 256 colours with Floyd-Steinberg dithering. Raises EJPEG with libjpeg's
// message when the data is not a picture it can decode, or with a size message when the picture
// is larger than the limits allow. The rows go to storage (the result's
// Rows stay empty), or, without it, to the result's Rows.
DecodedPicture DecodeJpeg(const uint8_t* data, size_t size, PixelDepth depth,
                          const RowStorage& storage = {}, const DecodeLimits& limits = {});
