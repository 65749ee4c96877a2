// The splash window as designed: window settings, picture placement and countdown.
#include "Form1.h"

const TFormDescription& Form1Description() {
  static const TFormDescription description = [] {
    TFormDescription d;
    d.Caption = "Halvex Launcher";
    d.BorderStyle = TBorderStyle::bsNone;
    d.Left = 238; // as designed; the window is centred on the screen when shown
    d.Top = 351;
    d.ClientWidth = 640;
    d.ClientHeight = 480;
    d.AutoSize = true;
    d.Position = TPosition::poScreenCenter;
    d.Color = COLOR_BTNFACE;
    d.Font = {"MS Sans Serif", -11};
    d.ScreenSnap = true;
    d.PixelsPerInch = 96;
    d.TextHeight = 13;
    return d;
  }();
  return description;
}

RECT Image1Bounds() { return {0, 0, 640, 480}; }

const char* Image1PictureResource() { return "SPLASH"; }

unsigned Timer1Interval() { return 2500; }
