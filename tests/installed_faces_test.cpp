// The board's faces, found through fontconfig before Qt's font database is
// there, against what that database says once it is: the two must agree,
// or the board would be drawn in another face than Qt would have chosen.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <string>
#include <thread>
#include <vector>

#include "qtview/ControlWidgets.h"
#include "qtview/InstalledFaces.h"
#include "tests/support/QtApplication.h"
#include "ui/Fonts.h"

namespace velmor::testing {
namespace {

// Qt's own answer: the family is in its database, with Cyrillic letters.
bool QtHasCyrillic(const std::string& face) {
  const QString family = QString::fromStdString(face);
  return QFontDatabase::hasFamily(family) &&
         QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic);
}

std::string QtsChoice(const std::vector<std::string>& faces) {
  for (const std::string& face : faces) {
    if (QtHasCyrillic(face)) return face;
  }
  return faces.front();
}

class InstalledFaces : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureQtApplication(); }
};

TEST_F(InstalledFaces, FontconfigAnswersAsQtsFontDatabaseForEveryFamily) {
  // Every family installed, and names that are not families: aliases
  // fontconfig resolves (generic names, the faces the board asks for on a
  // system without them), a face's other names, another case, nothing.
  std::vector<std::string> names = {"Courier New",
                                    "MS Sans Serif",
                                    "Microsoft Sans Serif",
                                    "Cousine",
                                    "monospace",
                                    "sans-serif",
                                    "Sans",
                                    "Liberation",
                                    "liberation MONO",
                                    "DejaVu Sans Condensed",
                                    "DejaVu Sans Light",
                                    "No Such Face",
                                    ""};
  for (const QString& family : QFontDatabase::families()) names.push_back(family.toStdString());
  ASSERT_GT(names.size(), 13u) << "no family installed at all";
  for (const std::string& name : names) {
    // A face that is not there stands first, so that the answer is the
    // name itself only where it has Cyrillic letters.
    const std::vector<std::string> faces = {"No Such Face", name};
    EXPECT_EQ(qtview::FirstCyrillicFace(faces), QtsChoice(faces)) << name;
  }
}

TEST_F(InstalledFaces, TheFirstWithCyrillicLettersElseTheFirst) {
  for (const std::string_view name : ui::FontsWithStandIns()) {
    const std::vector<std::string> faces = ui::FacesFor(name).faces;
    EXPECT_EQ(qtview::FirstCyrillicFace(faces), QtsChoice(faces)) << name;
    EXPECT_EQ(qtview::InstalledFace(name).toStdString(), QtsChoice(faces)) << name;
  }
  EXPECT_EQ(qtview::FirstCyrillicFace({}), "");
  // Neither is there: the first, for Qt to match by its kind.
  EXPECT_EQ(qtview::FirstCyrillicFace({"No Such Face", "Nor This One"}), "No Such Face");
  // A font without stand-ins is its own face, whatever is installed.
  EXPECT_EQ(qtview::InstalledFace("No Such Face"), "No Such Face");
}

TEST_F(InstalledFaces, FoundOnAnotherThreadTheSameAsOnThisOne) {
  std::thread(qtview::FindFacesInAdvance).join();
  EXPECT_EQ(qtview::ToQFont(vcl::TFont{"Courier New", 16, true}).family(),
            QString::fromStdString(QtsChoice(ui::FacesFor("Courier New").faces)));
}

}  // namespace
}  // namespace velmor::testing
