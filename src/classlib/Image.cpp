/*
 * Shows a JPEG through a device-independent bitmap. The first paint decodes it: DecodeJpeg reports
 * the picture's layout, CreateBitmapFor makes a matching bitmap, and the decoder writes straight
 * into its rows. Later paints only copy from that bitmap, so the colour depth chosen for the first
 * device context stays.
 */
#include "Image.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "JpegDecoder.h"

namespace {

// BITMAPINFO has room for one colour only; an 8-bit bitmap needs up to 256 behind the header.
struct BitmapInfo256 {
  BITMAPINFOHEADER Header;
  RGBQUAD Colors[256];
};

GdiObject CreatePaletteOf(const DecodedPicture& picture) {
  struct {
    WORD Version, Count;
    PALETTEENTRY Entries[256];
  } palette{0x300, WORD(picture.Palette.size() / 4), {}};
  // The decoder stores blue, green, red, 0, while a palette entry starts with red: bytes 10, 20,
  // 30, 0 become red 30, green 20, blue 10.
  for (size_t i = 0; i < palette.Count; ++i) {
    const uint8_t* bgr = &picture.Palette[i * 4];
    palette.Entries[i] = {bgr[2], bgr[1], bgr[0], 0};
  }
  return GdiObject(CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette)));
}

// A bitmap laid out as the decoded picture; bits receives where its rows are.
GdiObject CreateBitmapFor(const DecodedPicture& picture, uint8_t*& bits) {
  BitmapInfo256 info{};
  info.Header.biSize = sizeof info.Header;
  info.Header.biWidth = picture.Width;
  info.Header.biHeight = -picture.Height; // top-down rows
  info.Header.biPlanes = 1;
  info.Header.biBitCount = WORD(picture.BitsPerPixel);
  info.Header.biCompression = BI_RGB;
  info.Header.biClrUsed = DWORD(picture.Palette.size() / 4);
  std::memcpy(info.Colors, picture.Palette.data(), picture.Palette.size());
  void* rows = nullptr;
  GdiObject bitmap(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                    &rows, nullptr, 0));
  bits = static_cast<uint8_t*>(rows);
  return bitmap;
}

} // namespace

std::vector<uint8_t> LoadResourceData(const char* name) {
  HRSRC resource = FindResourceA(nullptr, name, MAKEINTRESOURCEA(10)); // RT_RCDATA
  HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
  const auto* bytes = static_cast<const uint8_t*>(loaded ? LockResource(loaded) : nullptr);
  if (!bytes)
    return {};
  return {bytes, bytes + SizeofResource(nullptr, resource)};
}

void TImage::Decode(HDC dc) {
  // Set before decoding because DecodeJpeg may throw: later paints then find no bitmap and draw
  // nothing.
  Decoded = true;
  bool fewColors = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) <= 8;
  // The picture is decoded straight into the bitmap's rows.
  GdiObject bitmap;
  DecodedPicture picture = DecodeJpeg(Jpeg.data(), Jpeg.size(),
                                      fewColors ? PixelDepth::Palette8 : PixelDepth::TrueColor24,
                                      [&bitmap](const DecodedPicture& layout) {
                                        // Stays null when no bitmap can be made, which DecodeJpeg
                                        // turns into EJPEG.
                                        uint8_t* bits = nullptr;
                                        bitmap = CreateBitmapFor(layout, bits);
                                        return bits;
                                      });
  Jpeg = {}; // only the bitmap is needed from now on
  PictureSize = {picture.Width, picture.Height};
  Bitmap = std::move(bitmap);
  if (picture.BitsPerPixel == 8)
    Palette = CreatePaletteOf(picture);
}

void TImage::Paint(HDC dc) {
  if (!Decoded)
    Decode(dc);
  if (!Bitmap)
    return;
  std::optional<SelectedPalette> palette;
  if (Palette)
    palette.emplace(dc, static_cast<HPALETTE>(Palette.Get()));
  // Declared before the selection, so the old bitmap is selected back before the memory context is
  // deleted.
  MemoryDC source(CreateCompatibleDC(dc));
  SelectedObject selected(source.Get(), Bitmap.Get());
  // A picture 300 wide in a control 200 wide copies 200 columns; a smaller picture leaves the rest
  // untouched.
  int width = std::min<int>(PictureSize.cx, Bounds.right - Bounds.left);
  int height = std::min<int>(PictureSize.cy, Bounds.bottom - Bounds.top);
  BitBlt(dc, Bounds.left, Bounds.top, width, height, source.Get(), 0, 0, SRCCOPY);
}
