// How a form designed at one font scale is scaled on a display with another. Needs no
// Windows API.
#pragma once

struct ScaleRatio {
  int Numerator = 1;
  int Denominator = 1;

  // value * Numerator / Denominator, rounded to the nearest integer (as MulDiv rounds).
  int Apply(int value) const {
    long long product = 1LL * value * Numerator;
    long long half = Denominator / 2;
    return int(product >= 0 ? (product + half) / Denominator : (product - half) / Denominator);
  }
};

// A form is scaled only when the display's pixels per inch differ from those it was designed
// at; it then grows or shrinks by the ratio of its font's text height now to the designed one.
inline ScaleRatio FormScale(int screenPixelsPerInch, int designedPixelsPerInch, int textHeightNow,
                            int designedTextHeight) {
  if (screenPixelsPerInch == designedPixelsPerInch || textHeightNow <= 0 || designedTextHeight <= 0)
    return {};
  return {textHeightNow, designedTextHeight};
}
