#pragma once

#include <string_view>

#include "game/Random.h"
#include "vcl/Form.h"

// The main window. Its controls and their event bindings come from
// resources/Main.form; this class holds the handlers that the description
// names. The game's state lives in the controls themselves.
class TForm1 : public vcl::TForm {
 public:
  TForm1();
  // Tests pass a generator with a clock of their own; the program does not.
  explicit TForm1(velmor::Random random);

  // The stored description this form is created from.
  static std::string_view Description();

  // Controls the handlers use, bound by name once the description is read.
  vcl::TControl* s1 = nullptr;
  vcl::TControl* SpeedButton17 = nullptr;
  vcl::TControl* Panel3 = nullptr;
  vcl::TControl* Panel4 = nullptr;
  vcl::TControl* Panel5 = nullptr;
  vcl::TControl* Panel7 = nullptr;
  vcl::TControl* Label3 = nullptr;
  vcl::TControl* Back = nullptr;
  vcl::TControl* Next = nullptr;
  vcl::TControl* Image3 = nullptr;
  vcl::TControl* Image4 = nullptr;
  vcl::TControl* Image7 = nullptr;
  vcl::TControl* Image8 = nullptr;
  vcl::TControl* Edit1 = nullptr;
  vcl::TMemo* M1 = nullptr;

  void FormCreate(vcl::TObject* sender);
  void Image2Click(vcl::TObject* sender);
  void SpeedButton1Click(vcl::TObject* sender);
  void SpeedButton17Click(vcl::TObject* sender);
  void SpeedButton18Click(vcl::TObject* sender);
  void SpeedButton19Click(vcl::TObject* sender);
  void SpeedButton20Click(vcl::TObject* sender);
  void NextClick(vcl::TObject* sender);
  void BackClick(vcl::TObject* sender);
  void NextMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x,
                     int y);
  void NextMouseUp(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x,
                   int y);
  void BackMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x,
                     int y);
  void BackMouseUp(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x,
                   int y);
  // WM_NCHITTEST: the strip along the left edge drags the window, except for
  // the square around the close box.
  void HandleNcHitTest(vcl::TMessage& message);

 protected:
  void Loaded() override;

 private:
  void PublishHandlers();
  void ShowPage(vcl::TControl* from, vcl::TControl* to, const char* utf8_title, int index);

  velmor::Random random_;
};

extern TForm1* Form1;
