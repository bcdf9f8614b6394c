// A caret blinks a while after the last input, then stays shown, until the
// next input.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/CaretRest.h"

namespace lex {
namespace {

// The field's pictures over `ms`: more than one while the caret blinks.
int distinctPictures(QLineEdit& field, int ms)
{
    std::vector<QImage> seen;
    for (int t = 0; t < ms; t += 50) {
        QTest::qWait(50);
        const QImage picture = field.grab().toImage();
        if (std::find(seen.begin(), seen.end(), picture) == seen.end())
            seen.push_back(picture);
    }
    return int(seen.size());
}

TEST(CaretRest, TheCaretStopsBlinkingShownAfterAWhileAndBlinksAgainAtTheNextKey)
{
    QStyleHints* hints = QGuiApplication::styleHints();
    const int flash = hints->cursorFlashTime();
    ASSERT_GT(flash, 0);
    QLineEdit field(QStringLiteral("游戏选择"));
    field.show();
    QApplication::setActiveWindow(&field);
    field.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    {
        CaretRest rest(nullptr, 1.5 * flash);
        EXPECT_GT(distinctPictures(field, 1.2 * flash), 1) << "blinks at first";
        QTest::qWait(0.5 * flash);
        EXPECT_EQ(hints->cursorFlashTime(), 0);
        EXPECT_EQ(distinctPictures(field, 1.5 * flash), 1) << "still blinking";
        // Shown, not hidden: the field differs from one without a caret.
        const QImage shown = field.grab().toImage();
        field.clearFocus();
        EXPECT_NE(shown, field.grab().toImage()) << "the resting caret is hidden";
        field.setFocus();

        QKeyEvent key(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QApplication::sendEvent(&field, &key);
        EXPECT_EQ(hints->cursorFlashTime(), flash);
        EXPECT_GT(distinctPictures(field, 1.2 * flash), 1) << "blinks again after a key";
    }
    EXPECT_EQ(hints->cursorFlashTime(), flash);
}

}  // namespace
}  // namespace lex
