// The real program natively on Wayland, under a real compositor: weston's
// headless backend, drawing with pixman so that its output can be captured.
// What the output shows is checked against the window drawn at 1x, where
// every navy pixel is to be cut away; what the window takes the mouse on is
// checked in the input region that the program sends to the compositor.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "qtview/FormWindow.h"
#include "tests/support/QtApplication.h"
#include "tests/support/TestSupport.h"

namespace velmor::testing {
namespace {

constexpr QRgb kGreen = 0xFF00FF00;  // the compositor's background
constexpr QRgb kNavy = 0xFF000080;   // the key colour
constexpr QSize kWindow(321, 204);   // in window pixels

// The window pixels that are drawn in the key colour, from the window drawn
// at 1x.
QRegion NavyPixels() {
  const auto form = MakeForm();
  qtview::FormWindow window(*form);
  QImage one(kWindow, QImage::Format_RGB32);
  window.render(&one, {}, {},
                QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
  QRegion navy;
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x < one.width(); ++x) {
      if (one.pixel(x, y) == kNavy) navy += QRect(x, y, 1, 1);
    }
  }
  return navy;
}

// The input region that the program last set on its window's surface, in
// surface pixels, read from its WAYLAND_DEBUG log.
std::optional<QRegion> InputRegion(const QString& log) {
  static const QRegularExpression request(R"(-> (\w+@\d+)\.(\w+)\(([^)]*)\))");
  static const QRegularExpression number(R"(-?\d+)");
  std::map<QString, QRegion> regions;                // by object, while they live
  std::map<QString, std::optional<QRegion>> inputs;  // by surface
  QString window_surface;
  for (const QString& line : log.split('\n')) {
    const auto m = request.match(line);
    if (!m.hasMatch()) continue;
    const QString object = m.captured(1), method = m.captured(2), args = m.captured(3);
    if (method == "create_region") {
      regions[args.section(' ', -1)] = QRegion();  // "new id wl_region@N"
    } else if (method == "add" && object.startsWith("wl_region@")) {
      QList<int> n;
      for (auto it = number.globalMatch(args); it.hasNext();)
        n.append(it.next().captured().toInt());
      if (n.size() == 4) regions[object] += QRect(n[0], n[1], n[2], n[3]);
    } else if (method == "get_xdg_surface") {
      window_surface = args.section(", ", 1);  // "new id xdg_surface@N, wl_surface@M"
    } else if (method == "set_input_region") {
      inputs[object] = args == "nil" ? std::nullopt : std::optional(regions[args]);
    }
  }
  return inputs[window_surface];
}

struct Case {
  const char* name;
  double qt_scale;   // QT_SCALE_FACTOR
  int output_scale;  // the compositor's output scale
};

class NativeWayland : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    for (const char* program : {"weston", "weston-screenshooter"}) {
      ASSERT_FALSE(QStandardPaths::findExecutable(program).isEmpty())
          << program << " is missing: tools/setup-debian.sh installs it";
    }
    ASSERT_TRUE(dir_.isValid());
    // The compositor's sockets go into a runtime directory of the test's
    // own, which must be private to its user.
    ASSERT_TRUE(
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QFile ini(dir_.filePath("weston.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(
        "[core]\nidle-time=0\n"
        "[shell]\nbackground-color=0xff00ff00\npanel-position=none\nlocking=false\n"
        "animation=none\nstartup-animation=none\nclose-animation=none\nfocus-animation=none\n");
    ini.close();

    env_ = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_QPA_PLATFORM"}) {
      env_.remove(name);
    }
    env_.insert("XDG_RUNTIME_DIR", dir_.path());

    weston_.setProcessEnvironment(env_);
    weston_.setWorkingDirectory(dir_.path());
    weston_.setStandardOutputFile(dir_.filePath("weston.log"));
    weston_.setStandardErrorFile(dir_.filePath("weston.log"), QIODevice::Append);
    weston_.start(
        "weston",
        {"--backend=headless-backend.so", "--use-pixman", "--debug", "--socket=" + QString(kSocket),
         "--config=" + dir_.filePath("weston.ini"), "--width=1024", "--height=768",
         "--scale=" + QString::number(GetParam().output_scale)});
    ASSERT_TRUE(weston_.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir_.filePath(kSocket)); }, 10000))
        << "weston made no socket; its log: " << Log("weston.log");
    env_.insert("WAYLAND_DISPLAY", kSocket);
  }

  void TearDown() override {
    for (QProcess* process : {&game_, &weston_}) {
      if (process->state() == QProcess::NotRunning) continue;
      process->terminate();
      if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(5000);
      }
    }
  }

  void StartTheGame() {
    QProcessEnvironment env = env_;
    env.insert("QT_QPA_PLATFORM", "wayland");
    env.insert("QT_SCALE_FACTOR", QString::number(GetParam().qt_scale));
    env.insert("WAYLAND_DEBUG", "client");
    game_.setProcessEnvironment(env);
    game_.setWorkingDirectory(dir_.path());  // no word file there
    game_.setStandardErrorFile(dir_.filePath("game.log"));
    // The build's program, or another copy of it (the one a package
    // installs) named by VELMOR_PROGRAM.
    const QString program = qEnvironmentVariable("VELMOR_PROGRAM", VELMOR_PROGRAM);
    game_.start(program, {});
    ASSERT_TRUE(game_.waitForStarted(10000));
  }

  // A capture of the compositor's output.
  QImage Screenshot() {
    QDir dir(dir_.path());
    for (const QString& old : dir.entryList({"wayland-screenshot*.png"})) dir.remove(old);
    QProcess shooter;
    shooter.setProcessEnvironment(env_);
    shooter.setWorkingDirectory(dir_.path());
    shooter.start("weston-screenshooter", {});
    if (!shooter.waitForFinished(10000)) shooter.kill();
    const QStringList shots = dir.entryList({"wayland-screenshot*.png"});
    return shots.isEmpty() ? QImage() : QImage(dir.filePath(shots.first()));
  }

  // The part of a capture that is not the background.
  static QRect Drawn(const QImage& shot) {
    QRect drawn;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        if (shot.pixel(x, y) != kGreen) drawn |= QRect(x, y, 1, 1);
      }
    }
    return drawn;
  }

  std::string Log(const char* name) const {
    QFile file(dir_.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().right(4000).toStdString() : "";
  }

  static constexpr const char* kSocket = "velmor-test";
  QTemporaryDir dir_;
  QProcessEnvironment env_;
  QProcess weston_;
  QProcess game_;
};

TEST_P(NativeWayland, TheCutAwayPixelsShowTheDesktopAndTakeNoInput) {
  const Case c = GetParam();
  const double scale = c.qt_scale * c.output_scale;  // screen pixels a window pixel
  const QRegion navy = NavyPixels();
  ASSERT_FALSE(navy.isEmpty());
  StartTheGame();

  // The window's first frame on the output: everything not the background,
  // the size of the window on the screen.
  QImage shot;
  QRect drawn;
  const QSize on_screen(qRound(kWindow.width() * scale), qRound(kWindow.height() * scale));
  const bool shown = QTest::qWaitFor(
      [&] {
        shot = Screenshot();
        drawn = shot.isNull() ? QRect() : Drawn(shot);
        return drawn.size() == on_screen;
      },
      20000);
  ASSERT_TRUE(shown) << "last drawn " << drawn.width() << "x" << drawn.height()
                     << "; the game's log: " << Log("game.log")
                     << "\nweston's log: " << Log("weston.log");

  // Exactly the navy pixels of the 1x drawing show the background. The
  // window pixel (x, y) covers the screen pixels from round(x * scale) to
  // round((x + 1) * scale), as Qt rounds the edges of what it fills.
  const auto window_pixel = [&](int screen) {
    return static_cast<int>(std::ceil((screen + 0.5) / scale)) - 1;
  };
  int wrong = 0, navy_shown = 0;
  QString first;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb pixel = shot.pixel(x, y);
      navy_shown += pixel == kNavy;
      if (!drawn.contains(x, y)) continue;
      const QPoint at(window_pixel(x - drawn.x()), window_pixel(y - drawn.y()));
      if ((pixel == kGreen) != navy.contains(at) && wrong++ == 0) {
        first = QString("%1,%2").arg(at.x()).arg(at.y());
      }
    }
  }
  EXPECT_EQ(navy_shown, 0) << "navy pixels on the output";
  EXPECT_EQ(wrong, 0) << "screen pixels cut wrongly, the first in window pixel "
                      << first.toStdString();

  // The window takes the mouse exactly where it shows: its input region, in
  // surface pixels (each the output scale's square of screen pixels), is
  // its pixels on the output that are not the background.
  QRegion showing;
  const QSize surface = on_screen / c.output_scale;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width();) {
      const auto ours = [&](int sx) {
        return shot.pixel(drawn.topLeft() + QPoint(sx, y) * c.output_scale) != kGreen;
      };
      if (!ours(x)) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < surface.width() && ours(x)) ++x;
      showing += QRect(from, y, x - from, 1);
    }
  }
  QFile log(dir_.filePath("game.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const std::optional<QRegion> input = InputRegion(QString::fromLocal8Bit(log.readAll()));
  ASSERT_TRUE(input.has_value()) << "no input region set on the window";
  EXPECT_EQ(input->boundingRect(), QRect(QPoint(), surface));
  const QRegion differ = input->xored(showing);
  EXPECT_TRUE(differ.isEmpty()) << "the input region and the pixels shown differ at "
                                << differ.boundingRect().x() << "," << differ.boundingRect().y();
  const auto surface_pixel = [&](QPoint at) {
    return QPoint(qRound(at.x() * c.qt_scale), qRound(at.y() * c.qt_scale));
  };
  for (QPoint ours : {QPoint(307, 100), QPoint(5, 100), QPoint(250, 150), QPoint(10, 12)}) {
    EXPECT_TRUE(input->contains(surface_pixel(ours))) << ours.x() << "," << ours.y();
  }
  for (QPoint hole : {QPoint(37, 16), QPoint(37, 184), QPoint(25, 100), QPoint(0, 0)}) {
    EXPECT_FALSE(input->contains(surface_pixel(hole))) << hole.x() << "," << hole.y();
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, NativeWayland,
                         ::testing::Values(Case{"plain", 1, 1}, Case{"QtScale1_5", 1.5, 1},
                                           Case{"QtScale2", 2, 1}, Case{"OutputScale2", 1, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace velmor::testing
