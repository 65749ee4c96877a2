/*
 * Runs libjpeg in three guarded steps: read the header, start decompression, read the rows. A
 * fatal libjpeg error jumps back into the running step, which returns false, and only then does
 * DecodeJpeg throw, so no exception passes through C code. Between the steps it checks the size,
 * works out the layout and obtains the row storage.
 */
#include "JpegDecoder.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <string>

#include "Exceptions.h"

extern "C" {
#include <jpeglib.h>
}

namespace {

// Base must stay the first member: JumpOnError casts libjpeg's pointer to it back to the whole
// struct.
struct ErrorManager {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

// libjpeg's fatal-error hook must not return: jump back to the setjmp in the step running.
extern "C" void JumpOnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  // The text is formatted before the jump, into memory owned by Decompressor, so Fail can still
  // read it afterwards.
  errors->Base.format_message(info, errors->Message);
  std::longjmp(errors->Jump, 1);
}

// The steps below hold no C++ objects, so the jump out of libjpeg skips no destructor.
bool ReadHeader(jpeg_decompress_struct* info, ErrorManager* errors, const uint8_t* data,
                size_t size, const DecodeLimits& limits) {
  // Each step calls setjmp anew, since a jump target is valid only until the function that set it
  // returns.
  if (setjmp(errors->Jump))
    return false;
  jpeg_create_decompress(info);
  // Possible only after jpeg_create_decompress has set up the memory manager. The default limit
  // gives 16384 * 16384 * 4 = 1,073,741,824 bytes; larger products are capped to what a long
  // holds.
  info->mem->max_memory_to_use = long(std::min<unsigned long long>(
      limits.MaxPixels * DecodeLimits::WorkingBytesPerPixel, LONG_MAX));
  jpeg_mem_src(info, data, static_cast<unsigned long>(size));
  jpeg_read_header(info, TRUE);
  return true;
}

bool StartDecoding(jpeg_decompress_struct* info, ErrorManager* errors, PixelDepth depth) {
  if (setjmp(errors->Jump))
    return false;
  info->scale_num = 1;
  info->scale_denom = 1;
  info->dct_method = JDCT_ISLOW;
  info->do_fancy_upsampling = TRUE;
  if (depth == PixelDepth::Palette8) {
    info->out_color_space = JCS_RGB;
    info->quantize_colors = TRUE;
    info->desired_number_of_colors = 256;
    // The colours are chosen from the whole picture during jpeg_start_decompress, so Prepare can
    // read the colour map before any row is output.
    info->two_pass_quantize = TRUE;
    info->dither_mode = JDITHER_FS;
  } else {
    // Blue first, the byte order of a 24-bit Windows bitmap.
    info->out_color_space = JCS_EXT_BGR;
  }
  jpeg_start_decompress(info);
  return true;
}

bool ReadRows(jpeg_decompress_struct* info, ErrorManager* errors, uint8_t* rows, size_t stride) {
  if (setjmp(errors->Jump))
    return false;
  // jpeg_read_scanlines advances output_scanline, which both ends the loop and picks the next
  // row's address.
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = rows + size_t(info->output_scanline) * stride;
    jpeg_read_scanlines(info, &row, 1);
  }
  jpeg_finish_decompress(info);
  return true;
}

void Prepare(const jpeg_decompress_struct& info, DecodedPicture& picture) {
  picture.Width = int(info.output_width);
  picture.Height = int(info.output_height);
  picture.BitsPerPixel = info.quantize_colors ? 8 : 24;
  // Rounds up to a multiple of 4: 5 pixels of 24 bits take 15 bytes, and (15 + 3) & ~3 gives 16.
  picture.Stride = (picture.Width * picture.BitsPerPixel / 8 + 3) & ~3;
  if (!info.quantize_colors)
    return;
  // The colour map is indexed by component first, 0 being red, so it is read backwards.
  for (int i = 0; i < info.actual_number_of_colors; ++i) {
    picture.Palette.push_back(info.colormap[2][i]);
    picture.Palette.push_back(info.colormap[1][i]);
    picture.Palette.push_back(info.colormap[0][i]);
    picture.Palette.push_back(0);
  }
}

// Owns the decompressor for the whole decode, so that it is destroyed on every path.
struct Decompressor {
  Decompressor() {
    Info.err = jpeg_std_error(&Errors.Base);
    // The standard handler would end the process.
    Errors.Base.error_exit = JumpOnError;
  }
  // A copy's Info.err would still point into the original's Errors.
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
  ~Decompressor() { jpeg_destroy_decompress(&Info); }

  [[noreturn]] void Fail() const { throw EJPEG(Errors.Message); }
  [[noreturn]] static void FailNoStorage() { throw EJPEG("no storage for the picture"); }
  [[noreturn]] void FailTooLarge(unsigned long long maxPixels) const {
    throw EJPEG("picture of " + std::to_string(Info.image_width) + " x " +
                std::to_string(Info.image_height) + " pixels is larger than " +
                std::to_string(maxPixels) + " pixels");
  }

  jpeg_decompress_struct Info{};
  ErrorManager Errors{};
};

} // namespace

DecodedPicture DecodeJpeg(const uint8_t* data, size_t size, PixelDepth depth,
                          const RowStorage& storage, const DecodeLimits& limits) {
  Decompressor decoder;
  if (!ReadHeader(&decoder.Info, &decoder.Errors, data, size, limits))
    decoder.Fail();
  // Checked before libjpeg or this decoder allocates anything of the picture's size.
  if (static_cast<unsigned long long>(decoder.Info.image_width) * decoder.Info.image_height >
      limits.MaxPixels)
    decoder.FailTooLarge(limits.MaxPixels);
  if (!StartDecoding(&decoder.Info, &decoder.Errors, depth))
    decoder.Fail();
  DecodedPicture picture;
  Prepare(decoder.Info, picture);
  uint8_t* rows = nullptr;
  if (storage) {
    rows = storage(picture);
  } else {
    picture.Rows.resize(size_t(picture.Stride) * size_t(picture.Height));
    rows = picture.Rows.data();
  }
  if (!rows)
    Decompressor::FailNoStorage();
  if (!ReadRows(&decoder.Info, &decoder.Errors, rows, size_t(picture.Stride)))
    decoder.Fail();
  return picture;
}
