// A one-line text field: a wider text condensed to fit, as far as the
// narrowest; past that cut off at the field's edges and at any clip already
// set, from the corner or centred.
#include <algorithm>

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include "toolkit/StageFont.h"
#include "toolkit/TextField.h"

namespace lex {
namespace {

// Unites a one-pixel rectangle for every pixel that isn't pure white, giving the smallest
// rectangle around the paint. The image must be filled with white first; an unpainted one gives
// the null rectangle, which both tests check for.
QRect inkBox(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST(TextField, StaysInsideItsBoxAndAnyClip)
{
    // The box covers x 20 to 79 and y 30 to 53 of a 120 by 90 image, so text that spills over an
    // edge lands on pixels inkBox can still see.
    const QRectF box(20, 30, 60, 24);
    const struct {
        const char* what;
        QString text;
        FieldLayout layout;
        QRect clip;  // set before the field; null for none
    } cases[] = {
        {"corner", "WWWWWWWWWW", {}, {}},
        {"scaled", "WWWWWWWWWW", {.ascent = 16, .scale = 1.5}, {}},
        {"centred", "WWWWWWWWWW", {.centred = true}, {}},
        {"clipped", "WWWWWWWWWW", {}, QRect(0, 0, 50, 100)},
    };
    for (const auto& c : cases) {
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (!c.clip.isNull())
            painter.setClipRect(c.clip);
        paintTextField(painter, box, c.text, stageFont("Arial", 20, true), Qt::black, c.layout);
        painter.end();
        const QRect ink = inkBox(image);
        // The clip narrows the permitted area: in the clipped case x 20 to 79 becomes 20 to 49.
        QRect room = box.toAlignedRect();
        if (!c.clip.isNull())
            room &= c.clip;
        ASSERT_FALSE(ink.isNull()) << c.what;
        EXPECT_TRUE(room.contains(ink)) << c.what;
    }
}

TEST(TextField, SetsItsTextFromTheCornerOrCentred)
{
    const QRectF box(20, 30, 80, 40);
    const struct {
        FieldLayout layout;
        double left, centreY;  // where the ink starts and where it is centred, within 3 pixels
    } cases[] = {
        {{}, box.left() + kFieldGutter, -1},
        {{.centred = true}, -1, box.center().y()},
    };
    for (const auto& c : cases) {
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintTextField(painter, box, "H", stageFont("Arial", 20, false), Qt::black, c.layout);
        painter.end();
        const QRect ink = inkBox(image);
        // A negative expectation is not checked. The corner case looks at the left edge alone; the
        // centred one compares both coordinates of the ink's middle, here with 60 and 50.
        if (c.left >= 0) {
            EXPECT_NEAR(ink.left(), c.left, 3);
        }
        if (c.centreY >= 0) {
            EXPECT_NEAR(ink.center().x(), box.center().x(), 3);
            EXPECT_NEAR(ink.center().y(), c.centreY, 3);
        }
    }
    // An empty text must leave the image untouched.
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintTextField(painter, box, QString(), stageFont("Arial", 20, false), Qt::black);
    painter.end();
    EXPECT_TRUE(inkBox(image).isNull());
}

// A text wider than its field is narrowed to the field's room; one that
// would need narrowing past kNarrowestField is narrowed that far and cut.
TEST(TextField, CondensesAWiderTextDownToItsNarrowest)
{
    const QFont font = stageFont("Arial", 20, false);
    const QString text = "HHHHHHHHHH";
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    const struct {
        double share;  // of the text's advance the field's room holds
        bool centred;
        bool cut;
    } cases[] = {{1.2, false, false}, {0.8, false, false}, {0.8, true, false}, {0.4, false, true}, {0.4, true, true}};
    for (const auto& c : cases) {
        const QRectF box(20, 30, advance * c.share + kFieldGutter, 30);
        QImage image(int(advance) + 80, 90, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintTextField(painter, box, text, font, Qt::black, {.centred = c.centred});
        painter.end();
        const QRect ink = inkBox(image);
        const std::string what = std::to_string(c.share) + (c.centred ? " centred" : "");
        ASSERT_FALSE(ink.isNull()) << what;
        EXPECT_TRUE(box.toAlignedRect().contains(ink)) << what;
        // Ten letters' ink: as wide as the text at its own width, at the room's, or cut at the edge.
        const double tight = QFontMetricsF(font).tightBoundingRect(text).width();
        const double expected = c.cut ? box.width() : tight * std::min(1.0, c.share);
        EXPECT_NEAR(ink.width(), expected, c.cut ? 4 : 3) << what;
        EXPECT_EQ(fieldCondensing(advance, advance * c.share), c.cut ? kNarrowestField : std::min(1.0, c.share))
            << what;
    }
}

}  // namespace
}  // namespace lex
