#include "Form1.h"

#include "LaunchAndWait.h"
#include "OverlayMerge.h"
#include "SysUtils.h"

TForm1::TForm1() : TForm(Form1Description()) {
  Image1.LoadJpeg(LoadResourceData(Image1PictureResource()));
  InsertControl(Image1, Image1Bounds());
  // Giving the timer its handler starts the countdown: from the window's creation, not from
  // when it becomes visible.
  Timer1.SetInterval(Timer1Interval());
  Timer1.SetOnTimer([this](TTimer* sender) { Timer1Timer(sender); });
  OnShow = [this](TForm* sender) { FormShow(sender); };
}

// Builds the launch profile before the splash appears.
void TForm1::FormShow(TForm*) { RunOverlayMerge(OverlayFiles::In(ProgramDirectory())); }

// Starts the game once, waits for it, then ends the launcher.
void TForm1::Timer1Timer(TTimer*) {
  Timer1.SetEnabled(false);
  LaunchAndWait(ProgramDirectory() + "TacticalOps.exe", "-INI=Halvex.ini");
  Close();
}
