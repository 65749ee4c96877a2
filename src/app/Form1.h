// The splash window: the picture, and the countdown that starts the game. Showing it runs the
// settings overlay.
#pragma once

#include "Form.h"
#include "Image.h"
#include "Timer.h"

class TForm1 : public TForm {
public:
  TForm1();

  void FormShow(TForm* sender);
  void Timer1Timer(TTimer* sender);

  TImage Image1;
  TTimer Timer1;
};

// The stored settings of the window and its components.
const TFormDescription& Form1Description();
RECT Image1Bounds();
const char* Image1PictureResource();
unsigned Timer1Interval();
