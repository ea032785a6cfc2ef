// The platform layer's records: line list, lookup by name, flags, the form
// description reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vcl/Form.h"
#include "vcl/FormReader.h"

namespace vcl {
namespace {

TEST(LineList, AddGetCount) {
  TStrings list;
  EXPECT_EQ(list.Count(), 0);
  list.Add("one");
  list.Add("");
  // The explicit length of 3 keeps the zero byte and the b after it; built from the bare literal,
  // the string would end at "a" and the case would be lost.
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
  // The remainder keeps the longest text, "entry999", at 8 bytes, so a million lines hold less
  // than 8,000,000 bytes of text, the first term of the bound below.
  for (int i = 0; i < 1'000'000; ++i) list.Add("entry" + std::to_string(i % 1000));
  EXPECT_EQ(list.Count(), 1'000'000);
  EXPECT_EQ(list.Get(999'999), "entry999");
  // The text and eight bytes a line, each at most doubled by growth.
  EXPECT_LE(list.CapacityBytes(), 2 * (8'000'000u + 8 * 1'000'000u));
}

// Lines of lengths about the index's one-byte limit (255 and more are kept
// aside) and counts about its groups of 16, made one at a time and in one
// block: every line reads back the same by View, Length and ForEach from
// any line on.
struct LineListCase {
  const char* name;
  std::vector<size_t> lengths;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineListCase; failures then show the case's name.
void PrintTo(const LineListCase& c, std::ostream* out) {
  *out << c.name;
}

class LineListIndex : public ::testing::TestWithParam<LineListCase> {};

// Line i repeats one letter, cycling from a to z, so non-empty neighbours differ even at equal
// lengths and an index off by one shows: Repeated(3, 15) gives "aaa", "bbb" and so on to "ooo".
std::vector<std::string> LinesOf(const std::vector<size_t>& lengths) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < lengths.size(); ++i) {
    lines.emplace_back(lengths[i], static_cast<char>('a' + i % 26));
  }
  return lines;
}

void ExpectLines(const TStrings& list, const std::vector<std::string>& lines) {
  // A wrong count leaves this helper before the loops index `lines` by the list's count. The
  // calling test still goes on, as a fatal assertion returns only from the function it stands in.
  ASSERT_EQ(list.Count(), static_cast<int>(lines.size()));
  for (int i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.Length(i), lines[static_cast<size_t>(i)].size()) << "line " << i;
    EXPECT_EQ(list.View(i), lines[static_cast<size_t>(i)]) << "line " << i;
  }
  // The starts lie about the first group boundary and at the list's end. In a list of one line,
  // 15, 16 and 17 are past the end, and ForEach must then make no call.
  for (int first : {0, 1, 15, 16, 17, list.Count() - 1, list.Count()}) {
    if (first < 0) continue;
    int next = first;
    list.ForEach(first, [&](int i, std::string_view line) {
      EXPECT_EQ(i, next++);
      EXPECT_EQ(line, lines[static_cast<size_t>(i)]) << "from " << first << ", line " << i;
    });
    // With no call `next` stays at `first`, so starting at 17 in a list of one line expects
    // max(17, 1) = 17; otherwise it must have reached the count.
    EXPECT_EQ(next, std::max(first, list.Count()));
  }
}

TEST_P(LineListIndex, ReadsBackEveryLine) {
  const std::vector<std::string> lines = LinesOf(GetParam().lengths);
  TStrings one_by_one;
  for (const std::string& line : lines) one_by_one.Add(line);
  ExpectLines(one_by_one, lines);

  std::string text;
  // Each line gets its own line feed, the last one too, so a single empty line becomes "\n" and
  // must read back as one line, not none.
  for (const std::string& line : lines) text += line + "\n";
  TStrings in_one_block;
  in_one_block.AddText(text);
  ExpectLines(in_one_block, lines);

  // After a line of its own, so that the block's lines start inside a group.
  TStrings after_one;
  after_one.Add("x");
  after_one.AddText(text);
  std::vector<std::string> with_first{"x"};
  with_first.insert(with_first.end(), lines.begin(), lines.end());
  ExpectLines(after_one, with_first);

  // A cleared list must number from 0 again and keep nothing of its former long lines, which the
  // same block added afresh would show.
  after_one.Clear();
  EXPECT_EQ(after_one.Count(), 0);
  after_one.AddText(text);
  ExpectLines(after_one, lines);
}

std::vector<size_t> Repeated(size_t length, size_t count) {
  // The parentheses matter: braces would make a vector of the two numbers themselves.
  return std::vector<size_t>(count, length);
}

// Rising(255, 40) gives the lengths 255 to 294, so that whole case lies beyond the one-byte limit.
std::vector<size_t> Rising(size_t from, size_t count) {
  std::vector<size_t> lengths;
  for (size_t i = 0; i < count; ++i) lengths.push_back(from + i);
  return lengths;
}

std::vector<size_t> Mixed() {
  std::vector<size_t> lengths;
  for (size_t i = 0; i < 700; ++i) {
    lengths.push_back(i % 37 == 5 ? 250 + i % 11 : i % 70 == 3 ? 70000 : i % 9);
  }
  return lengths;
}

// The last argument turns a case's name into the end of its test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lengths, LineListIndex,
    ::testing::Values(LineListCase{"OneEmpty", {0}}, LineListCase{"Fifteen", Repeated(3, 15)},
                      LineListCase{"Sixteen", Repeated(3, 16)},
                      LineListCase{"Seventeen", Repeated(3, 17)},
                      LineListCase{"AtTheByteLimit", {254, 255, 256, 0, 254, 255, 256}},
                      LineListCase{"GroupsOfLongLines", Rising(255, 40)},
                      LineListCase{"OneLongLineInEachGroup", Mixed()},
                      LineListCase{"ShortLinesManyGroups", Repeated(1, 5000)}),
    [](const auto& test) { return std::string(test.param.name); });

class Recorder : public ControlObserver {
 public:
  void ControlChanged(TControl&, ControlProperty what) override { seen.push_back(what); }
  std::vector<ControlProperty> seen;
};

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
  // Six setter calls leave four entries, because the second SetCaption and the second SetEnabled
  // repeat the value already there. Comparing whole vectors checks the order as well.
  EXPECT_EQ(recorder.seen,
            (std::vector<ControlProperty>{ControlProperty::Caption, ControlProperty::Enabled,
                                          ControlProperty::Visible, ControlProperty::Picture}));
}

TEST(Control, VisibleIsTheControlsOwnFlag) {
  TControl panel("Panel", nullptr, ControlKind::Panel);
  TControl label("Label", nullptr, ControlKind::Label);
  label.SetParent(&panel);
  // Hiding the panel leaves the label's own flag alone and turns only Showing false, so showing
  // the panel again brings the label back without a call on it.
  panel.SetVisible(false);
  EXPECT_TRUE(label.Visible());
  EXPECT_FALSE(label.Showing());
  panel.SetVisible(true);
  EXPECT_TRUE(label.Showing());
}

// The handlers are published in the constructor because CreateFromDescription looks their names up
// while it reads, and a name not published by then makes it throw.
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
  EXPECT_TRUE(form.created);
  EXPECT_EQ(form.Bounds.width, 100);
  // The button inside the panel counts along with the panel and the label; the form itself does
  // not.
  ASSERT_EQ(form.Components().size(), 3u);
  TControl* panel = form.FindControl("PANEL1");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Bounds, (TRect{4, 5, 60, 30}));
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(panel->Style.at("BevelOuter"), "bvLowered");
  // Lookup ignores case but compares whole names: the label speedbutton1x, which only begins the
  // same way, must not be taken for the button.
  TControl* button = form.FindControl("speedbutton1");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Parent(), panel);
  // The description is UTF-8, while captions are held in code page 1251, so the six Cyrillic
  // letters come out as six bytes.
  EXPECT_EQ(button->Caption(), "\xC2\xE2\xE5\xF1\xF2\xE8");
  EXPECT_EQ(button->Font, (TFont{"Courier New", 13, true}));
  EXPECT_FALSE(button->Enabled());
  EXPECT_EQ(button->Tag, 7);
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
  EXPECT_EQ(form.FindComponent("aB"), form.Components()[0].get());
}

TEST(FormReader, RejectsMalformedDescriptions) {
  // One fault to a text. The pair A and a is refused as a duplicate, in keeping with a lookup that
  // ignores case.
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
    // A new form for each text, so that what one failed reading leaves behind cannot be the reason
    // the next one throws.
    TestForm form;
    EXPECT_THROW(form.CreateFromDescription(text), FormDescriptionError) << text;
  }
}

TEST(Picture, ReadsXpm) {
  // The header reads width 3, height 2, two colours, one character a pixel, hot spot (1, 0).
  // Colours gain a full alpha byte, so #000080 becomes 0xFF000080, and None becomes 0.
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
  EXPECT_FALSE(TPicture::FromXpm(R"("1 1 1 1", "# c red", "#")").has_value());
  EXPECT_FALSE(TPicture::FromXpm("").has_value());
}

// Bad pictures give nothing, and never an exception: not even a header that
// claims billions of pixels over a few bytes.
TEST(Picture, BadXpmGivesNothing) {
  // 65536 times 65536 is 2^32, which wraps to 0 in 32 bits, so a pixel count kept that narrow
  // would make this header look harmless.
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
  p.AddVariant(3, TPicture(5, 3, std::vector<Pixel>(15, 4)));  // not 3 times as wide
  // A 2 x 1 picture needs 4 x 2 at scale 2 and 6 x 3 at scale 3, so the 5 x 3 drawing is left out
  // of the scales as soon as it is added. Scale 1 is the picture itself.
  EXPECT_EQ(p.Scales(), (std::vector<int>{1, 2}));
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
  // Scale 3 is listed although its text is of the wrong size, since nothing has read it yet; only
  // Variant(3) finds that out. A caller therefore has to check Variant for null even at a listed
  // scale.
  EXPECT_EQ(p.Scales(), (std::vector<int>{1, 2, 3}));
  ASSERT_NE(p.Variant(2), nullptr);
  EXPECT_EQ(p.Variant(2)->At(1, 1), 0xFF000080u);
  EXPECT_EQ(p.Variant(3), nullptr);
}

}  // namespace
}  // namespace vcl
