#include "Form1.h"

#include "Application.h"
#include "Exceptions.h"
#include "GameSave.h"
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

// Builds the launch profile before the splash appears. When the launch profile cannot be made,
// the game is not started: it would make one from its own defaults under that name, and every
// later start would take that for the player's profile. The box says so; the launcher then ends.
// A start that set aside a profile which may hold the player's edit says where it went first.
void TForm1::FormShow(TForm*) {
  try {
    std::string notice = RunOverlayMerge(OverlayFiles::In(ProgramDirectory()));
    if (!notice.empty()) { // the countdown begins anew once the player has read it
      Timer1.SetEnabled(false);
      Application.ShowNotice(notice);
      Timer1.SetEnabled(true);
    }
  } catch (const EFCreateError& error) {
    Timer1.SetEnabled(false);
    Application.HandleException(EFCreateError(GameNotStartedText(error.Message, error.Change)));
    Close();
  }
}

// Starts the game once, waits for it, makes its save safe, then ends the launcher.
void TForm1::Timer1Timer(TTimer*) {
  Timer1.SetEnabled(false);
  LaunchAndWait(ProgramDirectory() + "TacticalOps.exe", "-INI=Halvex.ini");
  KeepGameSave(OverlayFiles::In(ProgramDirectory()));
  Close();
}
