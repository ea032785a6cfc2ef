#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "tests/support/QtApplication.h"

namespace velmor::testing {

constexpr QRgb kGreen = 0xFF00FF00;  // the compositor's background
constexpr QSize kWindow(321, 204);   // the game's window, in window pixels

// A weston of the test's own, on a socket in a runtime directory of its own,
// and the game as its client.
class Weston : public ::testing::Test {
 protected:
  // Starts weston with the backend's options and, after the test's own
  // settings, `more_ini` (sections for its outputs, say); the x11 backend
  // needs the X display the test runs on.
  void StartWeston(const QStringList& backend, bool on_x = false, const QByteArray& more_ini = {}) {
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
    ini.write(more_ini);
    ini.close();

    env_ = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_QPA_PLATFORM"}) {
      env_.remove(name);
    }
    if (!on_x) env_.remove("DISPLAY");
    env_.insert("XDG_RUNTIME_DIR", dir_.path());

    weston_.setProcessEnvironment(env_);
    weston_.setWorkingDirectory(dir_.path());
    weston_.setStandardOutputFile(dir_.filePath("weston.log"));
    weston_.setStandardErrorFile(dir_.filePath("weston.log"), QIODevice::Append);
    weston_.start("weston", QStringList{"--use-pixman", "--debug", "--socket=" + QString(kSocket),
                                        "--config=" + dir_.filePath("weston.ini")} +
                                backend);
    ASSERT_TRUE(weston_.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir_.filePath(kSocket)); }, 10000))
        << "weston made no socket; its log: " << Log("weston.log");
    env_.remove("DISPLAY");  // its clients see only weston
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

  void StartTheGame(double qt_scale) {
    QProcessEnvironment env = env_;
    env.insert("QT_QPA_PLATFORM", "wayland");
    env.insert("QT_SCALE_FACTOR", QString::number(qt_scale));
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

  // Runs before each capture.
  virtual void BeforeCapture() {}

  // A capture of the compositor's output.
  QImage Screenshot() {
    BeforeCapture();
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

  // The part of a capture that is not the background (nor the pointer).
  QRect Drawn(const QImage& shot) const {
    QRect drawn;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        if (shot.pixel(x, y) != kGreen && !pointer_.contains(x, y)) drawn |= QRect(x, y, 1, 1);
      }
    }
    return drawn;
  }

  // Waits for the game's window to show on the output at this size, and
  // returns the capture that shows it; `drawn` is where.
  QImage WaitForTheWindow(QSize on_screen, QRect& drawn) {
    QImage shot;
    const bool shown = QTest::qWaitFor(
        [&] {
          shot = Screenshot();
          drawn = shot.isNull() ? QRect() : Drawn(shot);
          return drawn.size() == on_screen;
        },
        20000);
    EXPECT_TRUE(shown) << "last drawn " << drawn.width() << "x" << drawn.height()
                       << "; the game's log: " << Log("game.log")
                       << "\nweston's log: " << Log("weston.log");
    return shown ? shot : QImage();
  }

  QString GameLog() const {
    QFile log(dir_.filePath("game.log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
  }

  // How many moves by the mouse weston has begun for the game's window. The
  // game asks for a move; weston's grab, once it has begun, takes the
  // pointer from the game's window. The mouse's moves before that are the
  // pointer's alone, and leave the window where it was.
  qsizetype MovesBegun() const {
    static const QRegularExpression begun(
        R"(xdg_toplevel@\d+\.move\([^\n]*\n(?:[^\n]*\n)*?[^\n]*wl_pointer@\d+\.leave\()");
    return GameLog().count(begun);
  }

  std::string Log(const char* name) const {
    QFile file(dir_.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().right(4000).toStdString() : "";
  }

  static constexpr const char* kSocket = "velmor-test";
  QRect pointer_;  // where a capture may show the pointer
  QTemporaryDir dir_;
  QProcessEnvironment env_;
  QProcess weston_;
  QProcess game_;
};

}  // namespace velmor::testing
