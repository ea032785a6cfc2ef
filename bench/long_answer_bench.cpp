// The finder's longest answers: 3 million entries of КОТ and the input КТО
// give a 15 MB answer, which the result box must hold whole. Prints how
// long the press on "Ввести" takes, from the click to the box redrawn
// (goal: under 0.3 s). Runs on Qt's offscreen platform.
//
//   QT_QPA_PLATFORM=offscreen build/default/bench/velmor_long_answer_bench

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "app/Main.h"
#include "qtview/FormWindow.h"
#include "vcl/Cp1251.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TForm1 form;
  Form1 = &form;
  form.CreateFromDescription(TForm1::Description());
  qtview::FormWindow window(form);
  window.show();
  form.M1->Lines.Clear();
  const vcl::AnsiString kot = vcl::cp1251::FromUtf8("КОТ");
  for (int i = 0; i < 3'000'000; ++i) form.M1->Lines.Add(kot);
  form.Edit1->SetText(vcl::cp1251::FromUtf8("КТО"));
  QElapsedTimer timer;
  timer.start();
  form.SpeedButton20Click(nullptr);
  window.repaint();
  app.processEvents();
  const qint64 ms = timer.elapsed();
  std::printf("a %zu-byte answer: %lld ms (goal < 300 ms)%s\n",
              form.FindControl("Edit2")->Text().size(), static_cast<long long>(ms),
              ms < 300 ? "" : "  OVER");
  Form1 = nullptr;
  return 0;
}
