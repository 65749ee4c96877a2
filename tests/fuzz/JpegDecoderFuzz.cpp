// Fuzzes picture decoding: broken data must raise EJPEG, never crash or leak.
#include <cstddef>
#include <cstdint>

#include "Exceptions.h"
#include "JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (PixelDepth depth : {PixelDepth::TrueColor24, PixelDepth::Palette8}) {
    try {
      // A smaller limit than the launcher's keeps each input fast; the check is the same.
      DecodedPicture picture = DecodeJpeg(data, size, depth, {}, DecodeLimits{2048 * 2048});
      if (picture.Rows.size() != size_t(picture.Stride) * size_t(picture.Height))
        __builtin_trap();
    } catch (const EJPEG&) {
    }
  }
  return 0;
}
