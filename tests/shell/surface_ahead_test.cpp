// The main window's surface, made as it is shown and faulted in on a pool
// thread while the first paint runs: the window's first screen is its whole
// picture, and stays so once the pool is done.  Run at ratio 1 and, by
// shell.surface_ahead_at_ratio_2, at ratio 2.
#include <QApplication>
#include <QBackingStore>
#include <QPixmap>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

#include "platform/WindowFit.h"
#include "shell/SurfaceAhead.h"
#include "shell/Unit1.h"

namespace {

// What the window's surface holds, which is what reaches the screen.
QImage onScreen(QWidget& window)
{
    QBackingStore* store = window.backingStore();
    store->beginPaint(QRegion());  // paints nothing: only lends its device
    const QImage held = static_cast<QImage*>(store->paintDevice())->convertToFormat(QImage::Format_RGB32);
    store->endPaint();
    return held;
}

// The window drawn anew, apart from its surface.
QImage drawn(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(SurfaceAhead, TheMainWindowsFirstScreenIsItsWholePictureBeforeAndAfterTheFaultingIn)
{
    lex::WindowFrames frames;
    lex::TForm1 form1(frames);
    form1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1));
    QCoreApplication::processEvents();
    const QImage first = onScreen(form1);
    QThreadPool::globalInstance()->waitForDone();
    const QImage expected = drawn(form1);
    ASSERT_EQ(first.size(), expected.size());
    EXPECT_TRUE(first == expected) << "the first screen";
    EXPECT_TRUE(onScreen(form1) == expected) << "once the surface is faulted in";
}

TEST(SurfaceAhead, AWindowResizedAfterItsSurfaceWasMadeShowsItsWholePictureAtItsNewSize)
{
    lex::WindowFrames frames;
    lex::TForm1 form1(frames);
    form1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1));
    // As when the window manager's frame comes later than asked for.
    lex::prepareSurface(&form1);
    form1.resize(form1.width() - 40, form1.height() - 30);
    QTest::qWait(50);
    QThreadPool::globalInstance()->waitForDone();
    const QImage expected = drawn(form1);
    const QImage shown = onScreen(form1);
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected);
}
