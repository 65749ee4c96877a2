// Halvex Launcher: shows the splash, builds the launch profile, starts the game with it and
// ends when the game ends.
#include <windows.h>

#include <memory>

#include "Application.h"
#include "Form1.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Application.Initialize();
  Application.Title = "Halvex Launcher";
  Application.CreateForm(std::make_unique<TForm1>());
  Application.Run();
  return 0;
}
