#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "Exceptions.h"
#include "JpegDecoder.h"

namespace {

std::vector<uint8_t> SplashJpeg() {
  std::ifstream in(HALVEX_SPLASH_JPEG, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The splash's top-left corner is the dark blue #1b2a3a of its gradient.
void ExpectNearSplashCorner(uint8_t blue, uint8_t green, uint8_t red) {
  EXPECT_NEAR(blue, 0x3a, 12);
  EXPECT_NEAR(green, 0x2a, 12);
  EXPECT_NEAR(red, 0x1b, 12);
}

TEST(JpegDecoder, DecodesTheSplashInTrueColor) {
  std::vector<uint8_t> jpeg = SplashJpeg();
  ASSERT_FALSE(jpeg.empty());
  DecodedPicture picture = DecodeJpeg(jpeg.data(), jpeg.size(), PixelDepth::TrueColor24);
  EXPECT_EQ(picture.Width, 640);
  EXPECT_EQ(picture.Height, 480);
  EXPECT_EQ(picture.BitsPerPixel, 24);
  EXPECT_EQ(picture.Stride, 1920);
  ASSERT_EQ(picture.Rows.size(), 1920u * 480u);
  EXPECT_TRUE(picture.Palette.empty());
  ExpectNearSplashCorner(picture.Rows[0], picture.Rows[1], picture.Rows[2]);
}

TEST(JpegDecoder, DecodesTheSplashWithAPaletteForFewColours) {
  std::vector<uint8_t> jpeg = SplashJpeg();
  DecodedPicture picture = DecodeJpeg(jpeg.data(), jpeg.size(), PixelDepth::Palette8);
  EXPECT_EQ(picture.BitsPerPixel, 8);
  EXPECT_EQ(picture.Stride, 640);
  size_t colours = picture.Palette.size() / 4;
  EXPECT_GT(colours, 16u);
  EXPECT_LE(colours, 256u);
  std::set<uint8_t> used(picture.Rows.begin(), picture.Rows.end());
  EXPECT_LT(size_t(*used.rbegin()), colours) << "every index names a palette colour";
  const uint8_t* corner = &picture.Palette[size_t(picture.Rows[0]) * 4];
  ExpectNearSplashCorner(corner[0], corner[1], corner[2]);
}

TEST(JpegDecoder, DataThatIsNoPictureRaisesWithLibjpegsMessage) {
  const uint8_t garbage[] = "this is not a picture";
  try {
    DecodeJpeg(garbage, sizeof garbage, PixelDepth::TrueColor24);
    FAIL() << "no error";
  } catch (const EJPEG& error) {
    EXPECT_NE(error.Message.find("JPEG"), std::string::npos) << error.Message;
  }
  EXPECT_THROW(DecodeJpeg(garbage, 0, PixelDepth::Palette8), EJPEG);
}

TEST(JpegDecoder, ATruncatedPictureStillDecodesToItsFullSize) {
  std::vector<uint8_t> jpeg = SplashJpeg();
  jpeg.resize(jpeg.size() / 2);
  DecodedPicture picture = DecodeJpeg(jpeg.data(), jpeg.size(), PixelDepth::TrueColor24);
  EXPECT_EQ(picture.Height, 480);
}

} // namespace
