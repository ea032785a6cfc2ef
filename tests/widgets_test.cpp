// The Qt rendering on the offscreen platform: how the widgets take the mouse
// and the keyboard.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "game/proc.h"
#include "qtview/ControlWidgets.h"
#include "qtview/FormWindow.h"
#include "qtview/QtPlatform.h"
#include "qtview/QtText.h"
#include "qtview/WindowShape.h"
#include "tests/support/QtApplication.h"
#include "tests/support/TestSupport.h"
#include "ui/EditRules.h"
#include "vcl/Application.h"

namespace velmor::testing {
namespace {

class Widgets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureQtApplication(); }

  void SetUp() override {
    form_ = MakeForm();
    window_ = std::make_unique<qtview::FormWindow>(*form_);
    window_->show();
  }

  QWidget* W_(const char* name) const { return window_->WidgetFor(name); }

  std::unique_ptr<TForm1> form_;
  std::unique_ptr<qtview::FormWindow> window_;
};

const QPoint kInside(5, 9);
const QPoint kOutside(-30, 9);

// What a real double click delivers: press, release, the second press as a
// double-click event, release. (QTest::mouseDClick sends only the third.)
void DoubleClick(QWidget* w, QPoint at = QPoint(5, 5)) {
  QTest::mousePress(w, Qt::LeftButton, {}, at);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
  QTest::mouseDClick(w, Qt::LeftButton, {}, at);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

TEST_F(Widgets, LeftClickOnAnArrowPagesOnReleaseInside) {
  QWidget* next = W_("Next");
  QTest::mousePress(next, Qt::LeftButton, {}, kInside);
  EXPECT_EQ(form_->Next->Picture(), form_->Image8->Picture());
  EXPECT_EQ(form_->Tag, 0);
  QTest::mouseRelease(next, Qt::LeftButton, {}, kInside);
  EXPECT_EQ(form_->Tag, 1);
  EXPECT_EQ(form_->Next->Picture(), form_->Image3->Picture());
}

TEST_F(Widgets, LeftReleaseOutsideRestoresWithoutPaging) {
  QWidget* back = W_("Back");
  form_->Next->OnClick(form_->Next);
  QTest::mousePress(back, Qt::LeftButton, {}, kInside);
  EXPECT_EQ(form_->Back->Picture(), form_->Image7->Picture());
  QTest::mouseRelease(back, Qt::LeftButton, {}, kOutside);
  EXPECT_EQ(form_->Back->Picture(), form_->Image4->Picture());
  EXPECT_EQ(form_->Tag, 1);
}

TEST_F(Widgets, RightAndMiddleButtonsPressButNeverPage) {
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    QWidget* next = W_("Next");
    QTest::mousePress(next, button, {}, kInside);
    EXPECT_EQ(form_->Next->Picture(), form_->Image8->Picture());
    // A release away from the arrow is not the arrow's: still pressed.
    QTest::mouseRelease(next, button, {}, kOutside);
    EXPECT_EQ(form_->Next->Picture(), form_->Image8->Picture());
    QTest::mouseRelease(next, button, {}, kInside);
    EXPECT_EQ(form_->Next->Picture(), form_->Image3->Picture());
    EXPECT_EQ(form_->Tag, 0);
  }
}

TEST_F(Widgets, DoubleClickOnAnArrowMovesOnePage) {
  DoubleClick(W_("Next"), kInside);
  EXPECT_EQ(form_->Tag, 1);
  EXPECT_EQ(form_->Next->Picture(), form_->Image3->Picture());
}

TEST_F(Widgets, DoubleClickOnASpeedButtonIsTwoPresses) {
  const auto deals = CountClicks(*form_->FindControl("SpeedButton18"));
  DoubleClick(W_("SpeedButton18"));
  EXPECT_EQ(*deals, 2);
}

TEST_F(Widgets, DisabledTilesTakeNoPress) {
  SetWordList(*form_, {W("КОТ")});
  Random random([] { return 1u; });
  NewGame(*form_, random);
  QTest::mouseClick(W_("SpeedButton16"), Qt::LeftButton);
  EXPECT_EQ(form_->s1->Caption(), "");
  QTest::mouseClick(W_("SpeedButton1"), Qt::LeftButton);
  EXPECT_EQ(form_->s1->Caption(), Tile(*form_, 1).Caption());
  QTest::mouseClick(W_("SpeedButton1"), Qt::LeftButton);  // now disabled
  EXPECT_EQ(form_->s1->Caption().size(), 1u);
}

TEST_F(Widgets, OnlyTheEditBoxesTakeFocusInOrder) {
  for (QWidget* w : window_->findChildren<QWidget*>()) {
    const bool edit = w == W_("Edit1") || w == W_("Edit2");
    EXPECT_EQ(w->focusPolicy() != Qt::NoFocus, edit) << w->objectName().toStdString();
  }
  EXPECT_EQ(W_("Edit1")->nextInFocusChain(), W_("Edit2"));
}

// Types each character as a key press carrying that text, as a keyboard
// with a Russian layout sends it. (QTest::keyClicks takes ASCII only.)
void Type(QWidget* w, const char* utf8) {
  for (const QChar c : QString::fromUtf8(utf8)) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
}

class LettersInput : public Widgets {
 protected:
  void SetUp() override {
    Widgets::SetUp();
    form_->Next->OnClick(form_->Next);
    form_->Next->OnClick(form_->Next);  // the finder's page
    edit_ = static_cast<QLineEdit*>(W_("Edit1"));
    edit_->setFocus();
  }
  QLineEdit* edit_ = nullptr;
};

TEST_F(LettersInput, TypedLettersBecomeCapitals) {
  Type(edit_, "кто");
  EXPECT_EQ(form_->Edit1->Text(), W("КТО"));
  EXPECT_EQ(edit_->text(), QString::fromUtf8("КТО"));
}

TEST_F(LettersInput, HoldsAtMostSixteenCharacters) {
  Type(edit_, "абвгдежзийклмнопр");
  EXPECT_EQ(form_->Edit1->Text(), W("АБВГДЕЖЗИЙКЛМНОП"));
}

TEST_F(LettersInput, WhatWindows1251CannotHoldIsLeftOut) {
  Type(edit_, "к中");
  QApplication::clipboard()->setText(QString::fromUtf8("о😀т€"));
  edit_->paste();
  EXPECT_EQ(edit_->text(), QString::fromUtf8("КОТ€"));
  EXPECT_EQ(form_->Edit1->Text(), W("КОТ€"));
}

TEST_F(LettersInput, EnterFindsTheAnagrams) {
  Type(edit_, "кто");
  QTest::mouseClick(W_("SpeedButton20"), Qt::LeftButton);
  auto* result = static_cast<QLineEdit*>(W_("Edit2"));
  EXPECT_EQ(result->text(), QString::fromUtf8("КОТ; ТОК; "));
  EXPECT_TRUE(result->isReadOnly());
}

}  // namespace
}  // namespace velmor::testing

namespace velmor::testing {
namespace {

// A finder answer longer than a line edit holds by default (32,767
// characters) stays whole in the record, and copying it copies all of it.
class LongResult : public Widgets {
 protected:
  void SetUp() override {
    Widgets::SetUp();
    SetWordList(*form_, std::vector<vcl::AnsiString>(20000, W("КОТ")));
    form_->Edit1->SetText(W("КТО"));
    form_->SpeedButton20Click(nullptr);
    result_ = static_cast<qtview::EditWidget*>(W_("Edit2"));
  }
  static QString Whole() {
    QString whole;
    for (int i = 0; i < 20000; ++i) whole += QString::fromUtf8("КОТ; ");
    return whole;
  }
  void PressCopy() {
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(result_, &copy);
  }
  qtview::EditWidget* result_ = nullptr;
};

TEST_F(LongResult, TheRecordKeepsTheWholeResult) {
  EXPECT_EQ(form_->FindControl("Edit2")->Text().size(), 100000u);
  EXPECT_EQ(static_cast<size_t>(result_->text().size()), ui::kShownCharacters);
}

TEST_F(LongResult, SelectAllAndCopyCopiesAllOfIt) {
  result_->selectAll();
  PressCopy();
  EXPECT_EQ(QApplication::clipboard()->text(), Whole());
}

TEST_F(LongResult, APartCopiesThatPart) {
  result_->setSelection(5, 3);
  PressCopy();
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("КОТ"));
}

TEST_F(LongResult, TheContextMenusCopyCopiesAllOfIt) {
  result_->selectAll();
  QContextMenuEvent menu_event(QContextMenuEvent::Mouse, QPoint(5, 5),
                               result_->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(result_, &menu_event);
  QMenu* menu = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
  }
  ASSERT_NE(menu, nullptr);
  QAction* copy = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text().startsWith(QLineEdit::tr("&Copy"))) copy = action;
  }
  ASSERT_NE(copy, nullptr);
  copy->trigger();
  menu->close();
  EXPECT_EQ(QApplication::clipboard()->text(), Whole());
}

TEST_F(LongResult, ANewShorterResultReplacesItInTheBox) {
  SetWordList(*form_, {W("КОТ"), W("ТОК")});
  form_->SpeedButton20Click(nullptr);
  EXPECT_EQ(result_->text(), QString::fromUtf8("КОТ; ТОК; "));
}

}  // namespace
}  // namespace velmor::testing

namespace velmor::testing {
namespace {

// The pointer is drawn for the screen's resolution: its sharper drawing
// where the screen is scaled 2x or 3x, smoothed where the scale lies
// between; its hot spot stays the tip.
TEST_F(Widgets, ThePointerIsDrawnAtTheScreensResolution) {
  const vcl::TPicture* cursor = vcl::Screen->CursorPicture();
  ASSERT_NE(cursor, nullptr);
  const struct {
    qreal ratio;
    int pixels;
  } cases[] = {{1, 32}, {1.5, 48}, {2, 64}, {3, 96}};
  for (const auto& c : cases) {
    const QCursor q = qtview::ToQCursor(cursor, c.ratio);
    EXPECT_EQ(q.pixmap().width(), c.pixels) << c.ratio;
    EXPECT_EQ(q.pixmap().devicePixelRatio(), c.ratio);
    EXPECT_EQ(q.hotSpot(), QPoint(0, 0));
  }
  EXPECT_EQ(qtview::ToQCursor(nullptr, 2).shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace velmor::testing

namespace velmor::testing {
namespace {

// Keys go where Qt sends them: to the window's focus widget, or to the
// window itself when no control has the focus.
void TypeToFocus(QWidget* window, const QString& text) {
  for (const QChar c : text) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
  }
}
void PressKeyToFocus(QWidget* window, Qt::Key key) {
  QWidget* target = window->focusWidget() ? window->focusWidget() : window;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

// Leaving the finder's page takes the focus from its edit box, so that keys
// typed on another page change nothing there; coming back gives it back.
TEST_F(LettersInput, KeysTypedOnAnotherPageDoNotReachTheHiddenBox) {
  TypeToFocus(window_.get(), QString::fromUtf8("кот"));
  form_->NextClick(form_->Next);
  EXPECT_NE(window_->focusWidget(), edit_);
  TypeToFocus(window_.get(), QString::fromUtf8("мышь"));
  PressKeyToFocus(window_.get(), Qt::Key_Home);
  PressKeyToFocus(window_.get(), Qt::Key_Delete);
  form_->BackClick(form_->Back);
  EXPECT_EQ(form_->Edit1->Text(), W("КОТ"));
  EXPECT_EQ(edit_->text(), QString::fromUtf8("КОТ"));
  EXPECT_EQ(window_->focusWidget(), edit_);
}

struct TypingCase {
  const char* name;
  const char* before;  // the box's text, caret at `caret`
  int caret;
  const char* typed;
  const char* after;
  int caret_after;
};

void PrintTo(const TypingCase& c, std::ostream* os) {
  *os << c.name;
}

class Typing : public LettersInput, public ::testing::WithParamInterface<TypingCase> {};

// A capital longer than its letter ("ß" is "SS") takes the caret past all
// of it, wherever it is typed.
TEST_P(Typing, TheCaretEndsAfterWhatWasTyped) {
  const TypingCase& c = GetParam();
  edit_->setText(QString::fromUtf8(c.before));
  edit_->setCursorPosition(c.caret);
  Type(edit_, c.typed);
  EXPECT_EQ(edit_->text(), QString::fromUtf8(c.after));
  EXPECT_EQ(edit_->cursorPosition(), c.caret_after);
  EXPECT_EQ(form_->Edit1->Text(), W(c.after));
}

INSTANTIATE_TEST_SUITE_P(LettersInput, Typing,
                         ::testing::Values(TypingCase{"SharpSThenA", "", 0, "ßа", "SSА", 3},
                                           TypingCase{"ABetweenSharpS", "", 0, "аßб", "АSSБ", 4},
                                           TypingCase{"Ligature", "", 0, "ﬁк", "FIК", 3},
                                           TypingCase{"SharpSInTheMiddle", "АБ", 1, "ß", "АSSБ", 3},
                                           TypingCase{"AtTheLimit", "АБВГДЕЖЗИЙКЛМНО", 15, "ß",
                                                      "АБВГДЕЖЗИЙКЛМНОS", 16},
                                           TypingCase{"FullBoxTakesNothing", "АБВГДЕЖЗИЙКЛМНОП", 3,
                                                      "я", "АБВГДЕЖЗИЙКЛМНОП", 3}),
                         [](const auto& test) { return std::string(test.param.name); });

struct PasteCase {
  const char* name;
  QString before;
  int caret;
  QString pasted;
  QString after;
  int caret_after;
};

void PrintTo(const PasteCase& c, std::ostream* os) {
  *os << c.name;
}

class Pasting : public LettersInput, public ::testing::WithParamInterface<PasteCase> {};

// What the box does not take is dropped first, control characters too; then
// what was pasted is cut to fit the sixteen characters.
TEST_P(Pasting, DropsThenKeepsWhatFits) {
  const PasteCase& c = GetParam();
  edit_->setText(c.before);
  edit_->setCursorPosition(c.caret);
  QApplication::clipboard()->setText(c.pasted);
  edit_->paste();
  EXPECT_EQ(edit_->text(), c.after);
  EXPECT_EQ(edit_->cursorPosition(), c.caret_after);
  EXPECT_EQ(form_->Edit1->Text(), qtview::ToAnsi(c.after));
}

QString Emoji(int n) {
  QString s;
  for (int i = 0; i < n; ++i) s += QString::fromUtf8("😀");
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    LettersInput, Pasting,
    ::testing::Values(
        PasteCase{"ManyEmojiThenLetters", "", 0, Emoji(10000) + QString::fromUtf8("кот"),
                  QString::fromUtf8("КОТ"), 3},
        PasteCase{"ControlCharacters", "", 0, QString::fromUtf8("к\tо\r\nт\x1B\x7F") + QChar(0),
                  QString::fromUtf8("КОТ"), 3},
        PasteCase{"TooLongKeepsTheFirstSixteen", "", 0, QString::fromUtf8("абвгдежзийклмнопрст"),
                  QString::fromUtf8("АБВГДЕЖЗИЙКЛМНОП"), 16},
        PasteCase{"IntoTheMiddleKeepsWhatFits", QString::fromUtf8("АБВГДЕЖЗИЙКЛМН"), 5,
                  QString::fromUtf8("эюя"), QString::fromUtf8("АБВГДЭЮЕЖЗИЙКЛМН"), 7}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace velmor::testing

namespace velmor::testing {
namespace {

// The region the window cuts away, worked out from the records, is exactly
// the pixels the window draws in the key colour.
QRegion KeyColouredPixels(qtview::FormWindow& window) {
  QImage pixels(window.size(), QImage::Format_RGB32);
  window.render(&pixels, {}, {},
                QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
  QRegion region;
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      if (pixels.pixel(x, y) == 0xFF000080u) region += QRect(x, y, 1, 1);
    }
  }
  return region;
}

TEST_F(Widgets, TheShapeFromTheRecordsIsTheKeyColouredPixels) {
  const auto keyed = qtview::KeyColouredRegion(*form_);
  ASSERT_TRUE(keyed.has_value());
  const QRegion differ = *keyed ^ KeyColouredPixels(*window_);
  EXPECT_TRUE(differ.isEmpty()) << "they differ within " << differ.boundingRect().x() << ","
                                << differ.boundingRect().y() << " " << differ.boundingRect().width()
                                << "x" << differ.boundingRect().height();
  EXPECT_EQ(keyed->boundingRect(), QRect(0, 0, 320, 203));
}

// Text over key-coloured paint: the records cannot say which pixels it
// covers.
TEST_F(Widgets, TextOverTheKeyColourLeavesTheShapeToTheDrawing) {
  vcl::TControl* title = form_->FindControl("Label3");
  title->SetParent(form_.get());
  title->Bounds = {24, 2, 5, 5};  // between the frame and the card
  EXPECT_FALSE(qtview::KeyColouredRegion(*form_).has_value());
}

}  // namespace
}  // namespace velmor::testing
