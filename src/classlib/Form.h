// A top-level window built from a form description, with graphic controls painted on it and
// a show event fired before it first appears.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "FormScaling.h"
#include "Handles.h"

class TForm;

enum class TBorderStyle { bsNone };
enum class TPosition { poDesigned, poScreenCenter };

struct TFontDescription {
  std::string Name;
  int Height = 0; // negative: character height in pixels at the designed pixels per inch
};

// A form's stored settings: everything about its window that is data, not code.
struct TFormDescription {
  std::string Caption;
  TBorderStyle BorderStyle = TBorderStyle::bsNone;
  int Left = 0;
  int Top = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
  bool AutoSize = false;
  TPosition Position = TPosition::poDesigned;
  int Color = COLOR_BTNFACE; // a system colour index
  TFontDescription Font;
  bool ScreenSnap = false;
  int PixelsPerInch = 96;
  int TextHeight = 13;
};

// A control without a window of its own, drawn by the form that holds it.
class TGraphicControl {
public:
  virtual ~TGraphicControl() = default;
  virtual void Paint(HDC dc) = 0;
  RECT Bounds{};
};

class TForm {
public:
  explicit TForm(const TFormDescription& description);
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  HWND Handle() const { return WindowHandle; }

  // Fires the show event (errors go to the application's error box), then places the form as
  // its description asks, displays it and paints it at once.
  void Show();

  // Asks the form to close; closing the main form ends the application.
  void Close();

  std::function<void(TForm* sender)> OnShow;

protected:
  // Adds a control at its designed bounds, scaled like the form; an auto-sized form grows
  // to hold it.
  void InsertControl(TGraphicControl& control, RECT designedBounds);

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnPaint();
  void SnapToScreen(WINDOWPOS& position) const;
  void SetClientSize(int width, int height);
  void PlaceOnScreen();

  TFormDescription Description;
  ScaleRatio Scale;
  HWND WindowHandle = nullptr; // owned: set while the window exists, destroyed with the form
  std::vector<TGraphicControl*> Controls;
};
