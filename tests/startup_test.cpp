// Creating the main form: the description, then FormCreate's steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/proc.h"
#include "tests/support/TestSupport.h"
#include "vcl/Application.h"

namespace velmor::testing {
namespace {

TEST(StartUp, WithoutExtraFileTheBuiltInEntriesAlone) {
  const auto form = MakeForm();
  // MakeForm works in an empty directory, so no velmor.dic can add to the count; the built-in
  // entries take the indexes 0 to 20206.
  ASSERT_EQ(form->M1->Lines.Count(), 20207);
  EXPECT_EQ(form->M1->Lines.Get(0), W("АБАЖУР"));
  EXPECT_EQ(form->M1->Lines.Get(20206), W("ЭТНОС"));
}

TEST(StartUp, ExtraFileEntriesFollowTheBuiltInOnes) {
  TempWorkingDirectory dir;
  dir.Write("velmor.dic", W("КОТ\nТОК"));
  // MakeFormHere reads the directory just written to; MakeForm would move to an empty one of its
  // own and miss the file. The last word counts though no line feed ends it: 20207 + 2 = 20209.
  const auto form = MakeFormHere();
  ASSERT_EQ(form->M1->Lines.Count(), 20209);
  EXPECT_EQ(form->M1->Lines.Get(20207), W("КОТ"));
  EXPECT_EQ(form->M1->Lines.Get(20208), W("ТОК"));
}

// Words added the way a Linux editor writes them, in UTF-8 with or without
// the byte-order mark, are the finder's words and dealt as their letters.
TEST(StartUp, AUtf8ExtraFileGivesWordsTheFinderFinds) {
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    TempWorkingDirectory dir;
    dir.Write("velmor.dic", mark + "ЪЫЮЩЬЭ\n");
    auto form = MakeFormHere();
    ASSERT_EQ(form->M1->Lines.Count(), 20208) << mark.size();
    EXPECT_EQ(form->M1->Lines.Get(20207), W("ЪЫЮЩЬЭ")) << mark.size();
    // The letters are the word's own in reverse, so a match depends on the file's UTF-8 having
    // become the same single-byte letters as the query.
    FindAnagrams(*form, W("ЭЬЩЮЫЪ"));
    EXPECT_EQ(form->FindControl("Edit2")->Text(), W("ЪЫЮЩЬЭ; ")) << mark.size();
  }
}

TEST(StartUp, TheFirstGameIsDealtBeforeTheWindowShows) {
  const auto form = MakeForm();
  // BoardProblem names the first broken rule, so comparing with "" makes a failure say what is
  // wrong.
  EXPECT_EQ(BoardProblem(*form), "");
  EXPECT_GE(DealtLetters(*form).size(), 2u);
  EXPECT_EQ(form->s1->Caption(), "");
  EXPECT_FALSE(form->SpeedButton17->Enabled());
  EXPECT_FALSE(form->FindControl("Panel6")->Visible());
}

TEST(StartUp, PagerAtTheGameMenu) {
  const auto form = MakeForm();
  EXPECT_EQ(form->Tag, 0);
  // Tag 0 goes with Panel3, and the other three panels checked here must be hidden at the same
  // time.
  EXPECT_TRUE(form->Panel3->Visible());
  EXPECT_FALSE(form->Panel4->Visible());
  EXPECT_FALSE(form->Panel5->Visible());
  EXPECT_FALSE(form->Panel7->Visible());
  EXPECT_EQ(form->Label3->Caption(), W("Игровое меню"));
}

TEST(StartUp, ArrowsGetTheirRestingPictures) {
  const auto form = MakeForm();
  // This has to come first: two empty pictures would be equal, and the comparisons below would
  // then prove nothing.
  ASSERT_FALSE(form->Image4->Picture().Empty());
  EXPECT_EQ(form->Back->Picture(), form->Image4->Picture());
  EXPECT_EQ(form->Next->Picture(), form->Image3->Picture());
  EXPECT_EQ(form->Back->Bounds.width, 10);
  EXPECT_EQ(form->Back->Bounds.height, 19);
  EXPECT_EQ(form->Next->Bounds.height, 19);
}

TEST(StartUp, TheProgramsPointerIsScreenCursorOne) {
  const auto form = MakeForm();
  // Screen is shared by the whole process, so making the form is enough to set the pointer.
  EXPECT_EQ(vcl::Screen->Cursor(), 1);
  const vcl::TPicture* cursor = vcl::Screen->CursorPicture();
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->Width(), 32);
  EXPECT_EQ(cursor->Height(), 32);
  EXPECT_EQ(cursor->HotX(), 0);
  EXPECT_EQ(cursor->HotY(), 0);
  // Black on transparent only.
  for (vcl::Pixel p : cursor->Pixels()) EXPECT_TRUE(p == 0 || p == 0xFF000000u);
}

TEST(StartUp, ClosingByTheCloseBoxOrExit) {
  for (const char* closer : {"Image2", "SpeedButton19"}) {
    const auto form = MakeForm();
    int closes = 0;
    // Counting the calls, and not just asking Closed, shows that one click reports the close once
    // and not twice.
    form->SetCloseHandler([&](vcl::TForm&) { ++closes; });
    vcl::TControl* control = form->FindControl(closer);
    control->OnClick(control);
    EXPECT_TRUE(form->Closed()) << closer;
    EXPECT_EQ(closes, 1) << closer;
  }
}

// The Linux program makes its form while Qt connects to the display, before
// there is a platform: the platform, attached after, learns the title and
// the pointer the form set.
class RecordingPlatform : public vcl::Platform {
 public:
  std::vector<std::string> calls;
  void SetTitle(const vcl::AnsiString& title) override { calls.push_back("title " + title); }
  bool Start(vcl::TForm&) override { return true; }
  void ScreenCursorChanged(const vcl::TPicture* cursor) override {
    // A null picture stands for the standard pointer and is recorded as "arrow".
    calls.push_back(cursor ? "pointer" : "arrow");
  }
  void Loop(vcl::TForm&) override {}
};

TEST(StartUp, APlatformAttachedAfterTheFormLearnsItsTitleAndPointer) {
  struct Case {
    bool title, pointer;
    std::vector<std::string> told;
  };
  // The expected calls put the title before the pointer, and a title or pointer that was not set
  // must bring no call at all.
  for (const Case& c : {Case{false, false, {}}, Case{true, false, {"title T"}},
                        Case{false, true, {"pointer"}}, Case{true, true, {"title T", "pointer"}}}) {
    vcl::TApplication application;
    if (c.title) application.SetTitle("T");
    auto cursor = vcl::TPicture::FromResource("cursor.xpm");
    ASSERT_TRUE(cursor);
    vcl::Screen->Cursors[1] = *std::move(cursor);
    vcl::Screen->SetCursor(c.pointer ? 1 : vcl::TScreen::crDefault);
    RecordingPlatform platform;
    application.Initialize(platform);
    EXPECT_EQ(platform.calls, c.told);
    // Later changes are told as they come.
    application.SetTitle("U");
    EXPECT_EQ(platform.calls.back(), "title U");
    // Screen outlives this round's platform, so it must let go of it before the platform is
    // destroyed. Detaching first also means that restoring the default pointer, which the next
    // round starts from, is told to nobody.
    vcl::Screen->SetPlatform(nullptr);
    vcl::Screen->SetCursor(vcl::TScreen::crDefault);
  }
}

}  // namespace
}  // namespace velmor::testing
