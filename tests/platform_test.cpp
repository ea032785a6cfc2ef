// The platform's entry for a host that owns the event loop, on the offscreen
// platform: Start shows the main form and returns, and the form then gets
// its events only from the caller's loop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>

#include "qtview/FormWindow.h"
#include "qtview/QtPlatform.h"
#include "tests/support/QtApplication.h"
#include "tests/support/TestSupport.h"

namespace velmor::testing {
namespace {

void PostClick(QWidget* widget, QPoint at) {
  const QPointF local(at), global(widget->mapToGlobal(at));
  QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                      Qt::LeftButton, Qt::LeftButton, {}));
  QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                      Qt::LeftButton, Qt::NoButton, {}));
}

TEST(QtPlatformStart, ShowsTheFormAndReturnsThenTheCallersLoopBringsItsEvents) {
  EnsureQtApplication();
  const auto form = MakeForm();
  qtview::QtPlatform platform(*qApp);
  ASSERT_TRUE(platform.Start(*form));
  qtview::FormWindow* window = platform.MainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());

  // A click on the pager's arrow, queued as the window system queues it:
  // nothing happens until the caller's loop runs.
  PostClick(window->WidgetFor("Next"), QPoint(5, 9));
  EXPECT_EQ(form->Tag, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(form->Tag, 1);

  // Nor does a close request end anything but the form, and only once the
  // caller's loop hands it over.
  QCoreApplication::postEvent(window, new QCloseEvent);
  EXPECT_FALSE(form->Closed());
  QCoreApplication::processEvents();
  EXPECT_TRUE(form->Closed());
  EXPECT_EQ(platform.MainWindow(), window);
}

}  // namespace
}  // namespace velmor::testing
