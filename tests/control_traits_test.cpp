// What a control is to the keys and to a screen reader, and where Tab takes
// the focus, from the records alone.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/proc.h"
#include "tests/support/TestSupport.h"
#include "ui/ControlTraits.h"
#include "ui/FocusOrder.h"

namespace velmor::testing {
namespace {

using vcl::ControlKind;
using vcl::TControl;

std::unique_ptr<TForm1> Dealt(const vcl::AnsiString& entry) {
  auto form = MakeForm();
  SetWordList(*form, {entry});
  Random random([] { return 3u; });
  NewGame(*form, random);
  return form;
}

std::vector<std::string> Names(const std::vector<TControl*>& controls) {
  std::vector<std::string> names;
  for (const TControl* c : controls) names.push_back(c->Name());
  return names;
}

TEST(ControlTraits, WhatEachControlOfTheFormIs) {
  const auto form = Dealt(W("КОЛОС"));
  const struct {
    const char* control;
    bool pressable, blank, decorative;
  } cases[] = {
      {"SpeedButton1", true, false, false},   // dealt
      {"SpeedButton6", true, true, false},    // left blank by a deal of five
      {"SpeedButton17", true, false, false},  // Del, disabled but a button
      {"Image2", true, false, false},         // the close box
      {"Next", true, false, false},
      {"Image1", false, false, true},
      {"Shape1", false, false, true},
      {"Bevel1", false, false, true},
      {"M1", false, false, true},
      {"Label3", false, false, false},
      {"Panel6", false, false, false},
      {"Edit1", false, false, false},
  };
  for (const auto& c : cases) {
    const TControl* control = form->FindControl(c.control);
    ASSERT_NE(control, nullptr) << c.control;
    EXPECT_EQ(ui::Pressable(*control), c.pressable) << c.control;
    EXPECT_EQ(ui::Blank(*control), c.blank) << c.control;
    EXPECT_EQ(ui::Decorative(*control), c.decorative) << c.control;
  }
}

// A form of a few controls, as a description would create them.
class Stacking : public ::testing::Test {
 protected:
  TControl& Add(const char* name, ControlKind kind, vcl::TRect bounds, TControl* parent = nullptr) {
    TControl& c = form_.Adopt(std::make_unique<TControl>(name, &form_, kind));
    c.Bounds = bounds;
    c.SetParent(parent ? parent : &form_);
    return c;
  }

  vcl::TForm form_{"Form"};
};

TEST_F(Stacking, WhatIsDrawnOnTheParentLiesBehindItsWindowedControls) {
  Add("Panel", ControlKind::Panel, {0, 0, 50, 50});
  Add("Button", ControlKind::SpeedButton, {10, 10, 20, 20});
  Add("Text", ControlKind::StaticText, {60, 0, 10, 10});
  Add("Image", ControlKind::Image, {60, 20, 10, 10});
  Add("Edit", ControlKind::Edit, {60, 40, 10, 10});
  EXPECT_EQ(Names(ui::PaintOrder(form_)),
            (std::vector<std::string>{"Button", "Image", "Panel", "Text", "Edit"}));
}

struct CoverCase {
  const char* name;
  ControlKind above_kind;
  bool above_first;  // created before the holder
  vcl::TRect above;  // in the form
  bool above_visible;
  bool covered;
};

void PrintTo(const CoverCase& c, std::ostream* os) {
  *os << c.name;
}

class Covering : public Stacking, public ::testing::WithParamInterface<CoverCase> {};

// The button stands at 10,10 in a holder at 30,20 of the form, 20 by 20:
// its centre, as the window system rounds it, is 49,39 in the form.
TEST_P(Covering, ByTheStackingOrder) {
  const CoverCase& c = GetParam();
  TControl* above = nullptr;
  if (c.above_first) above = &Add("Above", c.above_kind, c.above);
  TControl& holder = Add("Holder", ControlKind::Panel, {30, 20, 100, 100});
  TControl& button = Add("Button", ControlKind::SpeedButton, {10, 10, 20, 20}, &holder);
  button.SetCaption("B");
  if (!c.above_first) above = &Add("Above", c.above_kind, c.above);
  above->SetVisible(c.above_visible);
  // The holder's sibling lies above the holder, and the button with it,
  // only where it is later in the paint order.
  EXPECT_EQ(ui::Covered(button), c.covered);
  EXPECT_EQ(ui::CanTakeFocus(button), !c.covered);
}

INSTANTIATE_TEST_SUITE_P(
    ControlTraits, Covering,
    ::testing::Values(
        CoverCase{"LaterPanel", ControlKind::Panel, false, {0, 0, 200, 200}, true, true},
        CoverCase{"EarlierPanel", ControlKind::Panel, true, {0, 0, 200, 200}, true, false},
        CoverCase{"LaterHiddenPanel", ControlKind::Panel, false, {0, 0, 200, 200}, false, false},
        // Drawn on the form, an image lies behind the windowed holder.
        CoverCase{"LaterImage", ControlKind::Image, false, {0, 0, 200, 200}, true, false},
        CoverCase{"OverTheCentre", ControlKind::Panel, false, {49, 39, 1, 1}, true, true},
        CoverCase{"RightOfTheCentre", ControlKind::Panel, false, {50, 0, 100, 100}, true, false},
        CoverCase{"BelowTheCentre", ControlKind::Panel, false, {0, 40, 100, 100}, true, false},
        // Where the button would be if the holder's place were forgotten.
        CoverCase{
            "OverTheButtonInTheHolder", ControlKind::Panel, false, {10, 10, 20, 20}, true, false},
        CoverCase{"EmptyPanel", ControlKind::Panel, false, {49, 39, 0, 0}, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

// A windowed control created before a speed button, on the same parent,
// still covers it: the button is drawn on the parent, below its windows.
TEST_F(Stacking, AWindowedPanelCreatedEarlierCoversASpeedButton) {
  TControl& panel = Add("Panel", ControlKind::Panel, {0, 0, 50, 50});
  TControl& button = Add("Button", ControlKind::SpeedButton, {10, 10, 20, 20});
  button.SetCaption("B");
  button.OnClick = [](vcl::TObject*) {};
  TControl& image = Add("Image", ControlKind::Image, {60, 0, 20, 20});
  TControl& over_image = Add("Over", ControlKind::SpeedButton, {60, 0, 20, 20});
  EXPECT_TRUE(ui::Covered(button));
  EXPECT_FALSE(ui::Covered(panel));
  EXPECT_TRUE(ui::Covered(image));
  EXPECT_FALSE(ui::Covered(over_image));
  EXPECT_FALSE(ui::PressControl(button));
  panel.SetVisible(false);
  EXPECT_FALSE(ui::Covered(button));
  EXPECT_TRUE(ui::PressControl(button));
}

// The success panel covers the tiles and Del, and nothing under it can be
// pressed; what lies outside it can.
TEST(ControlTraits, NothingUnderTheSuccessPanelIsPressed) {
  const auto form = Dealt(W("КОЛОС"));
  ASSERT_TRUE(PressLetter(*form, W("К")[0]));
  const std::shared_ptr<int> tile_clicks = CountClicks(Tile(*form, 2));
  const std::shared_ptr<int> del_clicks = CountClicks(*form->SpeedButton17);
  form->FindControl("Panel6")->SetVisible(true);
  for (int n = 1; n <= 17; ++n) {
    TControl& control = *form->FindControl("SpeedButton" + std::to_string(n));
    EXPECT_TRUE(ui::Covered(control)) << n;
    EXPECT_FALSE(ui::CanTakeFocus(control)) << n;
    EXPECT_FALSE(ui::PressControl(control)) << n;
  }
  EXPECT_EQ(*tile_clicks, 0);
  EXPECT_EQ(*del_clicks, 0);
  EXPECT_FALSE(ui::Covered(*form->s1));
  EXPECT_FALSE(ui::Covered(*form->FindControl("SpeedButton18")));
  EXPECT_TRUE(ui::PressControl(*form->FindControl("SpeedButton18")));  // a new game
  EXPECT_FALSE(form->FindControl("Panel6")->Visible());
}

// Pressing needs a control that is shown (with its parents), enabled and
// dealt; a disabled parent disables it too.
TEST(ControlTraits, PressingNeedsAShownEnabledDealtControl) {
  struct Case {
    const char* name;
    void (*change)(TForm1&);
    bool pressed;
  } cases[] = {
      {"AsDealt", [](TForm1&) {}, true},
      {"Disabled", [](TForm1& f) { Tile(f, 1).SetEnabled(false); }, false},
      {"Hidden", [](TForm1& f) { Tile(f, 1).SetVisible(false); }, false},
      {"ParentHidden", [](TForm1& f) { f.FindControl("Panel1")->SetVisible(false); }, false},
      {"ParentDisabled", [](TForm1& f) { f.FindControl("Panel1")->SetEnabled(false); }, false},
      {"Blank", [](TForm1& f) { Tile(f, 1).SetCaption(""); }, false},
      {"NoHandler", [](TForm1& f) { Tile(f, 1).OnClick = nullptr; }, false},
  };
  for (const Case& c : cases) {
    const auto form = Dealt(W("КОЛОС"));
    c.change(*form);
    const vcl::AnsiString letter = Tile(*form, 1).Caption();
    EXPECT_EQ(ui::PressControl(Tile(*form, 1)), c.pressed) << c.name;
    EXPECT_EQ(form->s1->Caption(), c.pressed ? letter : vcl::AnsiString()) << c.name;
  }
}

struct TabCase {
  const char* name;
  void (*change)(TForm1&);
  std::vector<std::string> stops;
};

void PrintTo(const TabCase& c, std::ostream* os) {
  *os << c.name;
}

class TabOrder : public ::testing::TestWithParam<TabCase> {};

const std::vector<std::string> kFiveTiles{"SpeedButton1", "SpeedButton2", "SpeedButton3",
                                          "SpeedButton4", "SpeedButton5"};
const std::vector<std::string> kMenu{"SpeedButton18", "SpeedButton19", "Back", "Next", "Image2"};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Tab goes through what is shown, enabled, dealt and not covered, in the
// fixed order, round and round either way.
TEST_P(TabOrder, GoesThroughTheStopsAndRound) {
  const auto form = Dealt(W("КОЛОС"));
  GetParam().change(*form);
  const std::vector<TControl*> stops = ui::TabStops(*form);
  ASSERT_EQ(Names(stops), GetParam().stops);

  // Forward from nothing: every stop once, then round to the first.
  std::vector<std::string> forward;
  const TControl* at = nullptr;
  for (size_t i = 0; i <= stops.size(); ++i) {
    at = ui::NextTabStop(*form, at, true);
    ASSERT_NE(at, nullptr);
    forward.push_back(at->Name());
  }
  EXPECT_EQ(forward, Joined(GetParam().stops, {GetParam().stops.front()}));

  // Backward from nothing: the last first, then back round to it.
  std::vector<std::string> backward;
  at = nullptr;
  for (size_t i = 0; i <= stops.size(); ++i) {
    at = ui::NextTabStop(*form, at, false);
    ASSERT_NE(at, nullptr);
    backward.push_back(at->Name());
  }
  std::vector<std::string> expected(GetParam().stops.rbegin(), GetParam().stops.rend());
  expected.push_back(GetParam().stops.back());
  EXPECT_EQ(backward, expected);
}

INSTANTIATE_TEST_SUITE_P(
    ControlTraits, TabOrder,
    ::testing::Values(
        TabCase{"AsDealt", [](TForm1&) {}, Joined(kFiveTiles, kMenu)},
        TabCase{"ATileUsedAndDelOn", [](TForm1& f) { Tile(f, 2).OnClick(&Tile(f, 2)); },
                Joined({"SpeedButton1", "SpeedButton3", "SpeedButton4", "SpeedButton5",
                        "SpeedButton17"},
                       kMenu)},
        TabCase{"AHiddenTile", [](TForm1& f) { Tile(f, 4).SetVisible(false); },
                Joined({"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton5"}, kMenu)},
        TabCase{"ADisabledArrow", [](TForm1& f) { f.Next->SetEnabled(false); },
                Joined(kFiveTiles, {"SpeedButton18", "SpeedButton19", "Back", "Image2"})},
        // A blank tile is skipped even when enabled.
        TabCase{"AnEnabledBlankTile", [](TForm1& f) { Tile(f, 9).SetEnabled(true); },
                Joined(kFiveTiles, kMenu)},
        TabCase{"Solved", [](TForm1& f) { f.FindControl("Panel6")->SetVisible(true); },
                Joined({"Panel6"}, kMenu)},
        TabCase{"TheFinder",
                [](TForm1& f) {
                  f.NextClick(f.Next);
                  f.NextClick(f.Next);
                },
                Joined(kFiveTiles, {"Edit1", "SpeedButton20", "Edit2", "Back", "Next", "Image2"})}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ControlTraits, TabGoesOnFromWhereverTheFocusIs) {
  const auto form = Dealt(W("КОЛОС"));
  TControl* first = &Tile(*form, 1);
  TControl* last = form->FindControl("Image2");
  EXPECT_EQ(ui::NextTabStop(*form, first, true), &Tile(*form, 2));
  EXPECT_EQ(ui::NextTabStop(*form, first, false), last);
  EXPECT_EQ(ui::NextTabStop(*form, last, true), first);
  EXPECT_EQ(ui::NextTabStop(*form, last, false), form->FindControl("Next"));
  // From a control that is no stop (an undealt tile, Del while off).
  EXPECT_EQ(ui::NextTabStop(*form, &Tile(*form, 9), true), first);
  EXPECT_EQ(ui::NextTabStop(*form, form->SpeedButton17, false), last);
  // Nothing to go to.
  for (const char* page : {"Panel1", "Image2"}) form->FindControl(page)->SetVisible(false);
  EXPECT_EQ(ui::TabStops(*form).size(), 0u);
  EXPECT_EQ(ui::NextTabStop(*form, nullptr, true), nullptr);
  EXPECT_EQ(ui::NextTabStop(*form, first, false), nullptr);
}

// A focused button the press used up hands the focus on to the next stop;
// the success panel takes it when it comes to cover the board.
TEST(ControlTraits, TheFocusGoesOnFromAUsedUpButton) {
  const auto form = Dealt(W("КОЛОС"));
  TControl& second = Tile(*form, 2);
  second.OnClick(&second);
  EXPECT_EQ(ui::StopAfterUsedUp(*form, &second), &Tile(*form, 3));
  TControl& fifth = Tile(*form, 5);
  fifth.OnClick(&fifth);
  EXPECT_EQ(ui::StopAfterUsedUp(*form, &fifth), form->SpeedButton17);  // Del came on
  // Del emptied the word and went off.
  form->SpeedButton17->OnClick(form->SpeedButton17);
  form->SpeedButton17->OnClick(form->SpeedButton17);
  ASSERT_FALSE(form->SpeedButton17->Enabled());
  EXPECT_EQ(ui::StopAfterUsedUp(*form, form->SpeedButton17), form->FindControl("SpeedButton18"));
  // After the last stop, round to the first; from nowhere, the first.
  EXPECT_EQ(ui::StopAfterUsedUp(*form, form->FindControl("Image2")), &Tile(*form, 1));
  EXPECT_EQ(ui::StopAfterUsedUp(*form, nullptr), &Tile(*form, 1));
  form->FindControl("Panel6")->SetVisible(true);
  EXPECT_EQ(ui::StopAfterUsedUp(*form, &Tile(*form, 1)), form->FindControl("Panel6"));
  EXPECT_EQ(ui::StopAfterUsedUp(*form, form->FindControl("Next")), form->FindControl("Panel6"));
  for (const char* hidden : {"Panel1", "Image2"}) form->FindControl(hidden)->SetVisible(false);
  EXPECT_EQ(ui::StopAfterUsedUp(*form, nullptr), nullptr);
}

TEST(ControlTraits, TheFocusOrderNamesControlsOfTheForm) {
  const auto form = MakeForm();
  const std::vector<std::string>& order = ui::FocusOrder();
  EXPECT_EQ(order.front(), "Panel6");
  for (const std::string& name : order) {
    EXPECT_NE(form->FindControl(name), nullptr) << name;
    EXPECT_EQ(std::count(order.begin(), order.end(), name), 1) << name;
  }
}

}  // namespace
}  // namespace velmor::testing
