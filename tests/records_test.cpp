// The platform layer's records: line list, lookup by name, flags, the form
// description reader.

#include <gtest/gtest.h>

#include "vcl/Form.h"
#include "vcl/FormReader.h"

namespace vcl {
namespace {

TEST(LineList, AddGetCount) {
  TStrings list;
  EXPECT_EQ(list.Count(), 0);
  list.Add("one");
  list.Add("");
  // The length is given because a string made from a plain literal would end at the zero byte. The
  // list must keep such bytes, and empty lines as well.
  list.Add(std::string("a\0b", 3));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(0), "one");
  EXPECT_EQ(list.Get(1), "");
  EXPECT_EQ(list.Get(2), std::string("a\0b", 3));
}

TEST(LineList, GetReturnsACopy) {
  TStrings list;
  list.Add("abc");
  AnsiString copy = list.Get(0);
  copy[0] = 'x';
  EXPECT_EQ(list.Get(0), "abc");
}

TEST(LineList, AMillionLinesShareOneBuffer) {
  TStrings list;
  // Lines run from entry0 to entry999, at most 8 bytes each, which gives the 8,000,000 bytes of
  // text in the bound below. The last index, 999,999, leaves 999.
  for (int i = 0; i < 1'000'000; ++i) list.Add("entry" + std::to_string(i % 1000));
  EXPECT_EQ(list.Count(), 1'000'000);
  EXPECT_EQ(list.Get(999'999), "entry999");
  // The text and eight bytes a line, each at most doubled by growth.
  EXPECT_LE(list.CapacityBytes(), 2 * (8'000'000u + 8 * 1'000'000u));
}

// Keeps the changes in the order they were told, so a test can compare the whole sequence and
// notice one too many.
class Recorder : public ControlObserver {
 public:
  void ControlChanged(TControl&, ControlProperty what) override { seen.push_back(what); }
  std::vector<ControlProperty> seen;
};

// Six calls give four notices: setting a caption or flag to the value it already has tells
// nothing. The notices for Enabled and Visible also show that a new control starts with both true.
TEST(Control, TellsItsObserverOfRealChangesOnly) {
  TControl c("Button", nullptr, ControlKind::SpeedButton);
  Recorder recorder;
  c.SetObserver(&recorder);
  c.SetCaption("a");
  c.SetCaption("a");
  c.SetEnabled(false);
  c.SetEnabled(false);
  c.SetVisible(false);
  c.SetPicture(TPicture(1, 1, {0}));
  EXPECT_EQ(recorder.seen,
            (std::vector<ControlProperty>{ControlProperty::Caption, ControlProperty::Enabled,
                                          ControlProperty::Visible, ControlProperty::Picture}));
}

// Visible is the control's own flag, while Showing depends on its parent too. Hiding the panel
// leaves the label's flag alone, so showing the panel again brings the label back without setting
// it.
TEST(Control, VisibleIsTheControlsOwnFlag) {
  TControl panel("Panel", nullptr, ControlKind::Panel);
  TControl label("Label", nullptr, ControlKind::Label);
  label.SetParent(&panel);
  panel.SetVisible(false);
  EXPECT_TRUE(label.Visible());
  EXPECT_FALSE(label.Showing());
  panel.SetVisible(true);
  EXPECT_TRUE(label.Showing());
}

// Handlers are published under names in the constructor, before a description is read, since the
// reader binds lines such as OnClick = Clicked by those names. The lambdas hold `this`, so the
// form must stay where it was built.
class TestForm : public TForm {
 public:
  TestForm() : TForm("Form1") {
    Publish("Clicked", TNotifyEvent([this](TObject*) { ++clicks; }));
    Publish("Created", TNotifyEvent([this](TObject*) { created = true; }));
    Publish("Down",
            TMouseEvent([this](TObject*, TMouseButton, TShiftState, int, int) { ++downs; }));
  }
  int clicks = 0;
  int downs = 0;
  bool created = false;
};

TEST(FormReader, BuildsControlsInOrderAndBindsHandlersByName) {
  TestForm form;
  form.CreateFromDescription(R"(
object Form1: TForm1
  ClientWidth = 100
  OnCreate = Created
  object Panel1: TPanel
    Left = 4
    Top = 5
    Width = 60
    Height = 30
    Visible = False
    BevelOuter = bvLowered
    object SpeedButton1: TSpeedButton
      Caption = 'Ввести'
      Font.Name = 'Courier New'
      Font.Height = 13
      Font.Style = [fsBold]
      Enabled = False
      Tag = 7
      OnClick = Clicked
      OnMouseDown = Down
    end
  end
  object speedbutton1x: TLabel
  end
end
)");
  // OnCreate has already run when CreateFromDescription returns.
  EXPECT_TRUE(form.created);
  EXPECT_EQ(form.Bounds.width, 100);
  // Panel1, SpeedButton1 and speedbutton1x: nested controls are in the same flat list, and the
  // form itself is not counted.
  ASSERT_EQ(form.Components().size(), 3u);
  // Names are matched without regard to case, here and for the button below.
  TControl* panel = form.FindControl("PANEL1");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Bounds, (TRect{4, 5, 60, 30}));
  EXPECT_FALSE(panel->Visible());
  // BevelOuter is kept as text in the Style map instead of in a member of its own.
  EXPECT_EQ(panel->Style.at("BevelOuter"), "bvLowered");
  TControl* button = form.FindControl("speedbutton1");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Parent(), panel);
  // The description is UTF-8, but captions are held in Windows-1251, one byte a letter: the six
  // letters of Ввести become six bytes, C2 for В first.
  EXPECT_EQ(button->Caption(), "\xC2\xE2\xE5\xF1\xF2\xE8");
  EXPECT_EQ(button->Font, (TFont{"Courier New", 13, true}));
  EXPECT_FALSE(button->Enabled());
  EXPECT_EQ(button->Tag, 7);
  // The button is disabled, yet its handlers run: Enabled is not consulted when an event is called
  // directly.
  button->OnClick(button);
  button->OnMouseDown(button, TMouseButton::Left, 0, 0, 0);
  EXPECT_EQ(form.clicks, 1);
  EXPECT_EQ(form.downs, 1);
  EXPECT_EQ(form.FindComponent("nothing"), nullptr);
}

TEST(FormReader, FindComponentTakesTheFirstMatch) {
  TestForm form;
  form.CreateFromDescription(
      "object Form1: TForm1\n object Ab: TLabel\n end\n object Panel: TPanel\n end\nend\n");
  // Ab and aB differ only in case, and components keep the order of the description, so the label
  // is at index 0.
  EXPECT_EQ(form.FindComponent("aB"), form.Components()[0].get());
}

TEST(FormReader, RejectsMalformedDescriptions) {
  // A and a on two labels count as the same name twice, because lookup ignores case. A handler
  // name that the form has not published is refused when the text is read, not at the first click.
  const char* bad[] = {
      "",
      "object Form1: TForm1\n",                                 // no end
      "object Form1: TForm1\nend\nend\n",                       // stray end
      "object Other: TForm1\nend\n",                            // wrong form
      "object Form1: TForm1\n object A: TButton\n end\nend\n",  // unknown class
      "object Form1: TForm1\n object A: TLabel\n end\n object a: TLabel\n end\nend\n",
      "object Form1: TForm1\n Left = x\nend\n",  // not a number
      "object Form1: TForm1\n Visible = yes\nend\n",
      "object Form1: TForm1\n Caption = 'open\nend\n",
      "object Form1: TForm1\n OnClick = Missing\nend\n",  // unpublished handler
      "object Form1: TForm1\n Picture = 'no-such.xpm'\nend\n",
      "object Form1: TForm1\n object L: TLabel\n  Lines.Resource = 'words.txt'\n end\nend\n",
      "object Form1: TForm1\n just words\nend\n",
  };
  for (const char* text : bad) {
    // A new form for each text, so that controls made before one failure cannot affect the next
    // case.
    TestForm form;
    EXPECT_THROW(form.CreateFromDescription(text), FormDescriptionError) << text;
  }
}

TEST(Picture, ReadsXpm) {
  // The header gives width 3, height 2, 2 colours, 1 character a pixel and the hot spot 1, 0. None
  // becomes 0, and #000080 becomes 0xFF000080, with full opacity in the top byte.
  const auto p = TPicture::FromXpm(R"(static const char* x[] = {
"3 2 2 1 1 0",
"  c None",
"# c #000080",
"# #",
" # "};)");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->Width(), 3);
  EXPECT_EQ(p->HotX(), 1);
  EXPECT_EQ(p->At(0, 0), 0xFF000080u);
  EXPECT_EQ(p->At(1, 0), 0u);
  EXPECT_FALSE(TPicture::FromXpm(R"("2 1 1 1", "# c #000000", "#")").has_value());  // short row
  // Colours are written as # and six hex digits, or None; a colour name such as red is refused.
  EXPECT_FALSE(TPicture::FromXpm(R"("1 1 1 1", "# c red", "#")").has_value());
  EXPECT_FALSE(TPicture::FromXpm("").has_value());
}

// Bad pictures give nothing, and never an exception: not even a header that
// claims billions of pixels over a few bytes.
TEST(Picture, BadXpmGivesNothing) {
  // 65536 times 65536 is 2 to the power 32, which is 0 in 32 bits, so a size check done in 32 bits
  // would let that header through. In a picture of 1 by 1 the only possible hot spot is 0, 0.
  const char* cases[] = {
      R"("2147483647 4 1 1", "# c #000000", "#", "#", "#", "#")",
      R"("4 2147483647 1 1", "# c #000000", "#")",
      R"("1 1 2147483647 1", "# c #000000", "#")",
      R"("65536 65536 1 2", "## c #000000", "##")",
      R"("1 1 1 1 1 0", "# c #000000", "#")",   // hot spot outside
      R"("1 1 1 1 0 -1", "# c #000000", "#")",  // hot spot outside
      R"("1 1 1 3", "### c #000000", "###")",   // three characters a pixel
      R"("1 1 1 1", "# c #00000", "#")",        // short colour
      R"("1 2 1 1", "# c #000000", "#", "x")",  // unknown pixel
  };
  for (const char* text : cases) {
    std::optional<TPicture> p;
    EXPECT_NO_THROW(p = TPicture::FromXpm(text)) << text;
    EXPECT_FALSE(p.has_value()) << text;
  }
}

TEST(Picture, SharperDrawingsMustBeTheirScaleTimesTheSize) {
  TPicture p(2, 1, {1, 2});
  p.AddVariant(2, TPicture(4, 2, std::vector<Pixel>(8, 3)));
  // Three times 2 by 1 is 6 by 3. This drawing is 5 by 3, so it is dropped at once and scale 3 is
  // missing from Scales.
  p.AddVariant(3, TPicture(5, 3, std::vector<Pixel>(15, 4)));  // not 3 times as wide
  EXPECT_EQ(p.Scales(), (std::vector<int>{1, 2}));
  // Scale 1 is the picture itself, not a copy.
  EXPECT_EQ(p.Variant(1), &p);
  EXPECT_EQ(p.Variant(2)->At(3, 1), 3u);
  EXPECT_EQ(p.Variant(3), nullptr);
  const TPicture copy = p;
  EXPECT_EQ(copy, p);
  EXPECT_NE(copy, TPicture(2, 1, {1, 2}));  // the sharper drawing is part of it
}

// A drawing given as text is read when first asked for; text that is no
// picture of the right size gives none.
TEST(Picture, SharperDrawingsAreReadWhenAskedFor) {
  TPicture p(1, 1, {1});
  p.AddVariant(2, R"("2 2 1 1", "# c #000080", "##", "##")");
  p.AddVariant(3, R"("2 2 1 1", "# c #000080", "##", "##")");  // 2 x 2 is not 3 times 1 x 1
  // Unlike a ready picture, text is listed before its size is known. Scale 3 therefore appears
  // here although Variant(3) gives null, and a caller going by Scales must still check the
  // pointer.
  EXPECT_EQ(p.Scales(), (std::vector<int>{1, 2, 3}));
  ASSERT_NE(p.Variant(2), nullptr);
  EXPECT_EQ(p.Variant(2)->At(1, 1), 0xFF000080u);
  EXPECT_EQ(p.Variant(3), nullptr);
}

}  // namespace
}  // namespace vcl
