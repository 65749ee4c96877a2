// The smallest useful C++ Windows program that links libjpeg-turbo as the launcher does: it
// decodes the JPEG file named on its command line with the IJG interface, into a std::vector,
// reporting libjpeg's errors as a C++ exception. Only its size is measured.
#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace {

void Throw(j_common_ptr) { throw std::runtime_error("JPEG error"); }

std::vector<unsigned char> Decode(const char* path) {
  FILE* file = std::fopen(path, "rb");
  if (!file)
    throw std::runtime_error("cannot open");
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  errors.error_exit = Throw;
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  std::vector<unsigned char> pixels(size_t(info.output_width) * info.output_height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.data() + size_t(info.output_scanline) * info.output_width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return pixels;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  try {
    return Decode(commandLine).empty();
  } catch (const std::exception& error) {
    MessageBoxA(nullptr, error.what(), "MinimalJpegProgram", MB_OK);
    return 1;
  }
}
