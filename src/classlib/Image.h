// A picture control holding a JPEG picture, decoded once, on first paint, into a bitmap that
// every later paint draws from.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Form.h"
#include "Handles.h"

class TImage : public TGraphicControl {
public:
  // The JPEG data, as stored with the form (for example a resource of the program).
  void LoadJpeg(std::vector<uint8_t> data) { Jpeg = std::move(data); }

  // Draws the picture at its natural size at the control's top-left corner, clipped to the
  // control. A display of 256 colours or fewer gets a palette rendering.
  void Paint(HDC dc) override;

private:
  void Decode(HDC dc);

  std::vector<uint8_t> Jpeg;
  bool Decoded = false; // decoding is tried once, even when the data turn out to be broken
  GdiObject Bitmap;
  GdiObject Palette;
  SIZE PictureSize{};
};

// The bytes of an RCDATA resource of the program (empty when it is missing).
std::vector<uint8_t> LoadResourceData(const char* name);
