#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "Exceptions.h"
#include "JpegDecoder.h"
#include "TestProgramFolder.h"

namespace {

// A picture from the test data beside the test program.
std::vector<uint8_t> TestPicture(const std::string& name) {
  std::ifstream in(TestProgramFolder() + "testdata/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<uint8_t> SplashJpeg() { return TestPicture("splash.jpg"); }

// 237 bytes found by fuzzing whose header declares 64,895 x 62,751 pixels.
std::vector<uint8_t> OversizedHeaderJpeg() { return TestPicture("oversized-header.jpg"); }

// The same data with the frame header's height and width replaced.
std::vector<uint8_t> WithDeclaredSize(std::vector<uint8_t> jpeg, unsigned width, unsigned height) {
  const size_t frameSize = 0xa2; // height, then width, big-endian, after the SOF0 marker
  jpeg.at(frameSize) = uint8_t(height >> 8);
  jpeg.at(frameSize + 1) = uint8_t(height);
  jpeg.at(frameSize + 2) = uint8_t(width >> 8);
  jpeg.at(frameSize + 3) = uint8_t(width);
  return jpeg;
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

// A header is believed only up to the limit: larger pictures are refused before any storage is
// asked for (the native test run caps single allocations, so a 12 GB request would fail it).
TEST(JpegDecoder, RefusesAPictureLargerThanTheLimitBeforeAllocating) {
  struct Case {
    std::vector<uint8_t> Jpeg;
    bool Accepted;
  };
  const unsigned side = 16384;
  const Case cases[] = {
      {OversizedHeaderJpeg(), false},
      {WithDeclaredSize(OversizedHeaderJpeg(), side + 1, side), false},
      {WithDeclaredSize(OversizedHeaderJpeg(), side, side), true},
  };
  ASSERT_EQ(OversizedHeaderJpeg().size(), 237u);
  for (const Case& test : cases)
    for (PixelDepth depth : {PixelDepth::TrueColor24, PixelDepth::Palette8}) {
      // A palette decode of the largest picture first runs its whole histogram pass: slow,
      // and no different in what is checked here.
      if (test.Accepted && depth == PixelDepth::Palette8)
        continue;
      bool storageAsked = false;
      auto noStorage = [&](const DecodedPicture& layout) -> uint8_t* {
        storageAsked = true;
        EXPECT_EQ(size_t(layout.Width) * size_t(layout.Height), size_t(side) * side);
        return nullptr;
      };
      try {
        DecodeJpeg(test.Jpeg.data(), test.Jpeg.size(), depth, noStorage);
        ADD_FAILURE() << "no error";
      } catch (const EJPEG& error) {
        EXPECT_EQ(storageAsked, test.Accepted) << error.Message;
        EXPECT_EQ(error.Message.find("larger than") != std::string::npos, !test.Accepted)
            << error.Message;
      }
    }
}

TEST(JpegDecoder, TheSplashDecodesUnderATightLimit) {
  std::vector<uint8_t> jpeg = SplashJpeg();
  DecodedPicture picture =
      DecodeJpeg(jpeg.data(), jpeg.size(), PixelDepth::Palette8, {}, DecodeLimits{640 * 480});
  EXPECT_EQ(picture.Width, 640);
  EXPECT_THROW(
      DecodeJpeg(jpeg.data(), jpeg.size(), PixelDepth::TrueColor24, {}, DecodeLimits{640 * 479}),
      EJPEG);
}

} // namespace
