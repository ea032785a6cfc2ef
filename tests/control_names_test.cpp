// What a screen reader calls each control, whichever front-end draws it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TestSupport.h"
#include "ui/ControlNames.h"
#include "vcl/Form.h"

namespace {

using vcl::ControlKind;
using vcl::TControl;
using velmor::testing::MakeForm;
using velmor::testing::W;

struct NamedControl {
  const char* control;
  const char* name;  // UTF-8
};

TEST(ControlNames, EveryKindOfControlOfTheMainForm) {
  const auto form = MakeForm();
  EXPECT_EQ(ui::ControlName(*form), W("Тарвилона"));
  const NamedControl cases[] = {
      // A picture stands for these: their names are our own.
      {"SpeedButton17", "Стереть последнюю букву"},
      {"Image2", "Закрыть"},
      {"Back", "Предыдущая страница"},
      {"Next", "Следующая страница"},
      {"SpeedButton18", "Новая игра"},
      {"SpeedButton20", "Ввести"},
      {"Label3", "Игровое меню"},
      // A panel without a caption, with one label, or two, or none.
      {"Panel6", "ПРАВИЛЬНО!!!"},
      {"Panel5", "Программирование- ЛОРИВАН"},
      {"Panel4", ""},
      {"Panel3", ""},
      // The edit boxes by their labels, without the colon.
      {"Edit1", "Буквы"},
      {"Edit2", "Слова"},
      // Only decoration, and the hidden word list.
      {"Image1", ""},
      {"Shape1", ""},
      {"Bevel1", ""},
      {"M1", ""},
  };
  for (const auto& [control, name] : cases) {
    SCOPED_TRACE(control);
    const TControl* record = form->FindControl(control);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(ui::ControlName(*record), W(name));
  }
}

TEST(ControlNames, TilesAndTheWordSoFarAreTheirCaptionsAsTheyChange) {
  const auto form = MakeForm();
  for (const char* control : {"SpeedButton1", "SpeedButton16", "s1"}) {
    SCOPED_TRACE(control);
    TControl& record = *form->FindControl(control);
    record.SetCaption(W("Ё"));
    EXPECT_EQ(ui::ControlName(record), W("Ё"));
    // A tile the deal left blank says nothing.
    record.SetCaption("");
    EXPECT_EQ(ui::ControlName(record), "");
  }
}

TEST(ControlNames, AnEditBoxIsNamedByItsLabelAsItReadsNow) {
  const auto form = MakeForm();
  TControl& label = *form->FindControl("Label7");
  const TControl& edit = *form->FindControl("Edit1");
  const NamedControl cases[] = {
      {"Буквы", "Буквы"},
      {"Буквы::", "Буквы"},
      {" \tБуквы:", "Буквы"},
      {"\xC2\xA0Буквы\xC2\xA0:", "Буквы"},
      // Colons go before spaces do, as a reader reads the label.
      {"Буквы: ", "Буквы:"},
      {":", ""},
      {"", ""},
  };
  for (const auto& [caption, name] : cases) {
    SCOPED_TRACE(caption);
    label.SetCaption(W(caption));
    EXPECT_EQ(ui::ControlName(edit), W(name));
  }
}

TEST(ControlNames, EditBoxesAndTheirLabelsFindEachOther) {
  const auto form = MakeForm();
  const TControl* edit1 = form->FindControl("Edit1");
  const TControl* edit2 = form->FindControl("Edit2");
  EXPECT_EQ(ui::LabelOf(*edit1), form->FindControl("Label7"));
  EXPECT_EQ(ui::LabelOf(*edit2), form->FindControl("Label8"));
  EXPECT_EQ(ui::EditLabelledBy(*form->FindControl("Label7")), edit1);
  EXPECT_EQ(ui::EditLabelledBy(*form->FindControl("Label8")), edit2);
  EXPECT_EQ(ui::EditLabelledBy(*form->FindControl("Label3")), nullptr);
  EXPECT_EQ(ui::LabelOf(*form->FindControl("Label7")), nullptr);
}

// Controls of a form of our own, for what the main form does not hold.
class OwnForm : public ::testing::Test {
 protected:
  TControl& Add(const char* name, ControlKind kind, TControl* parent = nullptr) {
    TControl& c = form_.Adopt(std::make_unique<TControl>(name, &form_, kind));
    c.SetParent(parent ? parent : &form_);
    return c;
  }
  vcl::TForm form_{"Form"};
};

TEST_F(OwnForm, AnAccessibleNameIsTheTextBetweenItsQuotes) {
  const NamedControl cases[] = {
      {"'Стереть'", "Стереть"}, {"'It''s'", "It's"}, {"''''", "'"}, {"''", ""}, {"'", "'"},
      {"Unquoted", "Unquoted"},
  };
  TControl& button = Add("Button", ControlKind::SpeedButton);
  TControl& image = Add("Picture", ControlKind::Image);
  button.SetCaption("caption");
  for (const auto& [style, name] : cases) {
    SCOPED_TRACE(style);
    button.Style["AccessibleName"] = style;
    image.Style["AccessibleName"] = style;
    EXPECT_EQ(ui::ControlName(button), W(name));
    EXPECT_EQ(ui::ControlName(image), W(name));
  }
}

TEST_F(OwnForm, APanelSpeaksForItsOneLabelOnlyWithoutACaptionOfItsOwn) {
  TControl& panel = Add("Panel", ControlKind::Panel);
  TControl& inner = Add("Inner", ControlKind::Panel, &panel);
  Add("Deeper", ControlKind::Label, &inner).SetCaption("deeper");
  EXPECT_EQ(ui::ControlName(panel), "");  // a label of a child panel is not its own
  TControl& label = Add("Label", ControlKind::Label, &panel);
  label.SetCaption("label");
  Add("Text", ControlKind::StaticText, &panel).SetCaption("text");
  EXPECT_EQ(ui::ControlName(panel), "label");
  panel.SetCaption("panel");
  EXPECT_EQ(ui::ControlName(panel), "panel");
  panel.SetCaption("");
  Add("Second", ControlKind::Label, &panel).SetCaption("second");
  EXPECT_EQ(ui::ControlName(panel), "");
}

TEST_F(OwnForm, OurOwnNamesGoByTheControlsExactName) {
  Add("Image2", ControlKind::Image);
  Add("image2", ControlKind::Image);
  EXPECT_EQ(ui::ControlName(*form_.Components()[0]), W("Закрыть"));
  EXPECT_EQ(ui::ControlName(*form_.Components()[1]), "");
}

}  // namespace
