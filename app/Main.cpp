/*
 * Runs the game's window: the constructor publishes the handlers by name, Loaded resolves the
 * controls they touch, and FormCreate deals the first game. A move is kept in the controls: s1's
 * caption is the word so far and a pressed tile's Tag is the 1-based place of its letter there, so
 * press and undo must change both together. The form's own Tag holds the index of the menu page
 * shown, which Next and Back read to choose their step.
 */
#include "app/Main.h"

#include <cstdint>
#include <stdexcept>

#include "game/ExtraFile.h"
#include "game/proc.h"
#include "vcl/Application.h"
#include "vcl/Cp1251.h"
#include "vcl/Resources.h"

using vcl::TControl;
using vcl::TMouseButton;
using vcl::TObject;
using vcl::TShiftState;

TForm1* Form1 = nullptr;

TForm1::TForm1() : TForm1(velmor::Random()) {}

TForm1::TForm1(velmor::Random random) : vcl::TForm("Form1"), random_(std::move(random)) {
  // Done in the constructor because the description, read later, refers to the handlers by these
  // names.
  PublishHandlers();
}

std::string_view TForm1::Description() {
  const auto text = vcl::FindResource("Main.form");
  if (!text) throw std::logic_error("the program was built without Main.form");
  return *text;
}

void TForm1::PublishHandlers() {
  // The wrappers capture this, so the form must outlive whatever holds them and stay at the same
  // address.
  const auto notify = [this](void (TForm1::*handler)(TObject*)) {
    return [this, handler](TObject* sender) { (this->*handler)(sender); };
  };
  const auto mouse =
      [this](void (TForm1::*handler)(TObject*, TMouseButton, TShiftState, int, int)) {
        return [this, handler](TObject* sender, TMouseButton button, TShiftState shift, int x,
                               int y) { (this->*handler)(sender, button, shift, x, y); };
      };
  Publish("FormCreate", notify(&TForm1::FormCreate));
  Publish("Image2Click", notify(&TForm1::Image2Click));
  Publish("SpeedButton1Click", notify(&TForm1::SpeedButton1Click));
  Publish("SpeedButton17Click", notify(&TForm1::SpeedButton17Click));
  Publish("SpeedButton18Click", notify(&TForm1::SpeedButton18Click));
  Publish("SpeedButton19Click", notify(&TForm1::SpeedButton19Click));
  Publish("SpeedButton20Click", notify(&TForm1::SpeedButton20Click));
  Publish("NextClick", notify(&TForm1::NextClick));
  Publish("BackClick", notify(&TForm1::BackClick));
  Publish("NextMouseDown", mouse(&TForm1::NextMouseDown));
  Publish("NextMouseUp", mouse(&TForm1::NextMouseUp));
  Publish("BackMouseDown", mouse(&TForm1::BackMouseDown));
  Publish("BackMouseUp", mouse(&TForm1::BackMouseUp));
  HandleMessage(vcl::WM_NCHITTEST, [this](vcl::TMessage& m) { HandleNcHitTest(m); });
}

void TForm1::Loaded() {
  // A name missing from the description stops the program here, before a handler can follow a null
  // field.
  const auto bind = [this](TControl*& field, const char* name) {
    field = FindControl(name);
    if (!field) throw std::logic_error(std::string("the description lacks ") + name);
  };
  bind(s1, "s1");
  bind(SpeedButton17, "SpeedButton17");
  bind(Panel3, "Panel3");
  bind(Panel4, "Panel4");
  bind(Panel5, "Panel5");
  bind(Panel7, "Panel7");
  bind(Label3, "Label3");
  bind(Back, "Back");
  bind(Next, "Next");
  bind(Image3, "Image3");
  bind(Image4, "Image4");
  bind(Image7, "Image7");
  bind(Image8, "Image8");
  bind(Edit1, "Edit1");
  // The handlers need the memo's Lines, so a missing M1 and a control of another type both end in
  // the throw below.
  M1 = dynamic_cast<vcl::TMemo*>(FindControl("M1"));
  if (!M1) throw std::logic_error("the description lacks the memo M1");
}

void TForm1::FormCreate(TObject*) {
  if (auto cursor = vcl::TPicture::FromResource("cursor.xpm")) {
    vcl::Screen->Cursors[1] = *std::move(cursor);
  }
  vcl::Screen->SetCursor(1);
  Back->SetPicture(Image4->Picture());
  Next->SetPicture(Image3->Picture());
  // Comes before the deal: NewGame is given the whole form, and with it M1 as the extra file left
  // it.
  velmor::LoadExtraFile(M1->Lines);
  velmor::NewGame(*this, random_);
}

void TForm1::Image2Click(TObject*) {
  Close();
}

// Works on the sender and not on a named button, so one handler can serve every tile; a sender
// that is no control is ignored.
void TForm1::SpeedButton1Click(TObject* sender) {
  auto* tile = dynamic_cast<TControl*>(sender);
  if (!tile) return;
  // The word never grows past the number of letters dealt.
  if (s1->Caption().size() >= velmor::LettersDealt(*this)) return;
  s1->SetCaption(s1->Caption() + tile->Caption());
  // Taken after the letter is added: with "КО" in s1, pressing Т makes "КОТ" and gives that tile
  // Tag 3. Undo finds the tile by this number.
  tile->Tag = static_cast<int>(s1->Caption().size());
  tile->SetEnabled(false);
  SpeedButton17->SetEnabled(true);
  if (velmor::IsSolved(*this)) velmor::ShowSolved(*this);
}

void TForm1::SpeedButton17Click(TObject*) {
  vcl::AnsiString word = s1->Caption();
  if (word.empty()) return;
  word.pop_back();
  s1->SetCaption(word);
  // Undo shortens "КОТ" to "КО", so the tile to free is the one with Tag 2 + 1 = 3. Comparing
  // places and not letters frees the right tile when two carry the same letter.
  const int removed_position = static_cast<int>(word.size()) + 1;
  for (int n = 1; n <= velmor::kTileCount; ++n) {
    TControl& tile = velmor::Tile(*this, n);
    if (tile.Tag == removed_position) {
      tile.SetEnabled(true);
      // Zero marks a tile outside the word; places start at 1, so undo cannot match it.
      tile.Tag = 0;
    }
  }
  if (word.empty()) SpeedButton17->SetEnabled(false);
}

void TForm1::SpeedButton18Click(TObject*) {
  velmor::NewGame(*this, random_);
}

void TForm1::SpeedButton19Click(TObject*) {
  Close();
}

void TForm1::SpeedButton20Click(TObject*) {
  velmor::FindAnagrams(*this, Edit1->Text());
}

// The caller must pass the panel now showing as from, and the index that belongs to to; a wrong
// pair leaves two panels visible or sends the next step astray.
void TForm1::ShowPage(TControl* from, TControl* to, const char* utf8_title, int index) {
  from->SetVisible(false);
  to->SetVisible(true);
  Label3->SetCaption(vcl::cp1251::FromUtf8(utf8_title));
  Tag = index;
}

// Pages run 0 to 3 through Panel3, Panel4, Panel7 and Panel5; on the last one the press does
// nothing. BackClick mirrors these steps, so a new page has to be added to both.
void TForm1::NextClick(TObject*) {
  switch (Tag) {
    case 0:
      return ShowPage(Panel3, Panel4, "Правила игры", 1);
    case 1:
      return ShowPage(Panel4, Panel7, "Решение анаграммы", 2);
    case 2:
      return ShowPage(Panel7, Panel5, "О программе", 3);
    default:
      return;
  }
}

void TForm1::BackClick(TObject*) {
  switch (Tag) {
    case 1:
      return ShowPage(Panel4, Panel3, "Игровое меню", 0);
    case 2:
      return ShowPage(Panel7, Panel4, "Правила игры", 1);
    case 3:
      return ShowPage(Panel5, Panel7, "Решение анаграммы", 2);
    default:
      return;
  }
}

void TForm1::NextMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  Next->SetPicture(Image8->Picture());
}

void TForm1::NextMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  Next->SetPicture(Image3->Picture());
}

void TForm1::BackMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  Back->SetPicture(Image7->Picture());
}

void TForm1::BackMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  Back->SetPicture(Image4->Picture());
}

// The default handling goes first, and only a point it calls client area may be turned into
// caption, by which the system drags the window.
void TForm1::HandleNcHitTest(vcl::TMessage& message) {
  DefaultHandler(message);
  if (message.Result != vcl::HTCLIENT) return;
  // Wide, as in the default handling, so that this does not rest on that
  // handling having found the point inside the form.
  const int64_t dx = int64_t{vcl::XFromLParam(message.LParam)} - Bounds.left;
  const int64_t dy = int64_t{vcl::YFromLParam(message.LParam)} - Bounds.top;
  if (dx < 0 || dx > 21) return;
  // These 11 by 11 pixels stay client area so that clicks there still reach the control. At dx 10,
  // dy 12 the result is kept; at dx 10, dy 30 it becomes HTCAPTION.
  if (dx >= 6 && dx <= 16 && dy >= 8 && dy <= 18) return;
  message.Result = vcl::HTCAPTION;
}
