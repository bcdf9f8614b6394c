// Pictures kept at device resolution: drawn again only when what they were
// drawn for changes, put up on whole device pixels.
#include <gtest/gtest.h>

#include <functional>

#include <QPainter>
#include <QWidget>

#include "toolkit/KeptPictures.h"

namespace lex {
namespace {

// Makes a picture by hand, one colour from edge to edge, with its second member left at its
// default. At 4 bytes a pixel a 4 x 4 picture takes 64 bytes, which is the unit the budgets in the
// tests below are counted in.
KeptPicture filled(QSize size, QColor colour)
{
    // A 32-bit format has no padding at the end of a row, so the byte counts the tests expect are
    // exactly width x height x 4.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return {image, {}};
}

// Each case starts with an empty store, asks for the first key and then for a key that differs
// from it in one field at most. The number of draws tells whether that field is part of what a
// picture is matched by.
TEST(KeptPictures, DrawsAgainOnlyWhenWhatItWasDrawnForChanges)
{
    // In order: name, transform, size, ratio and stamp. The render hints come last and are left at
    // their default here, so the last case differs from this key by its hints alone.
    const KeptPictures::Key first{"screen", QTransform::fromScale(2, 2), {8, 6}, 1, 7};
    const struct {
        const char* what;
        KeptPictures::Key key;
        bool drawn;
    } cases[] = {
        {"same", first, false},
        {"name", {"trees", first.transform, first.size, 1, 7}, true},
        {"transform", {"screen", QTransform::fromScale(3, 3), first.size, 1, 7}, true},
        {"size", {"screen", first.transform, {9, 6}, 1, 7}, true},
        {"ratio", {"screen", first.transform, first.size, 2, 7}, true},
        {"stamp", {"screen", first.transform, first.size, 1, 8}, true},
        {"render hints", {"screen", first.transform, first.size, 1, 7, QPainter::Antialiasing}, true},
    };
    for (const auto& c : cases) {
        KeptPictures kept;
        int draws = 0;
        // Makes 8 x 6 pixels whatever key was asked for, so the size check below holds in the
        // "size" case too, where the key says 9 x 6.
        auto make = [&] {
            ++draws;
            return filled({8, 6}, Qt::red);
        };
        // The store is empty, so this one is drawn in every case. A total of 1 below therefore
        // means the second request was answered from the store, and 2 that it was drawn again.
        kept.get(first, make);
        const KeptPicture& again = kept.get(c.key, make);
        EXPECT_EQ(draws, c.drawn ? 2 : 1) << c.what;
        EXPECT_EQ(again.image.size(), QSize(8, 6)) << c.what;
        // A picture drawn again replaces the old one under its name.
        EXPECT_EQ(kept.count(), std::string(c.what) == "name" ? 2u : 1u) << c.what;
    }
}

// The lambda builds a new KeptPictures on each call, so a later call can go without drawing only
// by way of the store it is given. The cases then take away one condition at a time: the stamp,
// the name to hand down by, and the store itself.
TEST(KeptPictures, HandedDownPicturesAreDrawnOnceForEveryInstance)
{
    // Declared outside the lambda because it has to outlive each instance that is given a pointer
    // to it.
    HandedDownPictures handed;
    int draws = 0;
    // One instance's put of its screen, with a store to hand it down through or none.
    auto shown = [&](KeptPictures* store, std::uint64_t stamp, const std::string& handedDownAs) {
        // Unbounded, so no budget of its own plays a part in the result. It is gone when the
        // lambda returns.
        KeptPictures own(KeptPictures::kUnbounded, store);
        QImage device(8, 6, QImage::Format_RGB32);
        device.fill(Qt::white);
        QPainter painter(&device);
        // The box covers the whole 8 x 6 device and the fill is white, so the returned image shows
        // the picture alone: a blue 4 x 2 bar on white.
        own.put(painter,
                {.name = "screen",
                 .box = {0, 0, 8, 6},
                 .grid = PictureGrid::AsDrawn,
                 .stamp = stamp,
                 .fill = Qt::white,
                 .handedDownAs = handedDownAs},
                [&](QPainter& p) {
                    ++draws;
                    p.fillRect(QRectF(2, 2, 4, 2), Qt::blue);
                });
        // Painting has to be over before the image is returned; otherwise the painter would still
        // be active on it at that moment.
        painter.end();
        return device;
    };
    // This call fills the shared store with stamp 1 for the cases below. The bar covers x 2 to 5
    // and y 2 to 3, so (3, 3) is blue and (1, 1) shows the fill.
    const QImage first = shown(&handed, 1, "handed-down test picture");
    EXPECT_EQ(first.pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_EQ(first.pixelColor(1, 1), QColor(Qt::white));
    const struct {
        const char* what;
        KeptPictures* store;
        std::uint64_t stamp;
        std::string handedDownAs;
        bool drawn;
    } cases[] = {
        {"the same picture", &handed, 1, "handed-down test picture", false},
        {"another stamp", &handed, 2, "handed-down test picture", true},
        {"not handed down", &handed, 1, "", true},
        {"no store", nullptr, 1, "handed-down test picture", true},
    };
    // The order matters: "the same picture" comes first, while stamp 1 is still the only one that
    // has been handed down.
    for (const auto& c : cases) {
        draws = 0;
        // The picture must be the same to the pixel whether it was drawn or handed down. The call
        // also has to come before the count is read on the next line.
        EXPECT_EQ(shown(c.store, c.stamp, c.handedDownAs), first) << c.what;
        EXPECT_EQ(draws, c.drawn ? 1 : 0) << c.what;
    }
}

TEST(KeptPictures, GivesMemoryBackWhenForgottenOrCleared)
{
    KeptPictures kept;
    kept.get({"a", {}, {4, 4}, 1, 0}, [] { return filled({4, 4}, Qt::red); });
    kept.get({"b", {}, {2, 2}, 1, 0}, [] { return filled({2, 2}, Qt::red); });
    // 4 x 4 and 2 x 2 pixels make 16 + 4 = 20, at 4 bytes each 80 bytes.
    EXPECT_EQ(kept.bytes(), (16 + 4) * 4);
    kept.forget("a");
    EXPECT_EQ(kept.bytes(), 4 * 4);
    EXPECT_EQ(kept.count(), 1u);
    kept.clear();
    EXPECT_EQ(kept.bytes(), 0);
    EXPECT_EQ(kept.count(), 0u);
    int draws = 0;
    // The key of "b" from above, so one draw here shows that clearing dropped the picture itself
    // and not just the counts.
    kept.get({"b", {}, {2, 2}, 1, 0}, [&] {
        ++draws;
        return filled({2, 2}, Qt::red);
    });
    EXPECT_EQ(draws, 1);
}

// Fills the budget exactly, touches the oldest picture, then adds one more. The picture that goes
// must be the one used longest ago, not the one drawn first.
TEST(KeptPictures, LetsTheLeastRecentlyUsedGoPastTheBudget)
{
    KeptPictures kept(3 * 64);  // three 4 x 4 pictures
    auto make = [] { return filled({4, 4}, Qt::red); };
    for (const char* name : {"a", "b", "c"})
        kept.get({name, {}, {4, 4}, 1, 0}, make);
    // Finding a picture counts as using it: the order from oldest to newest goes from a, b, c to
    // b, c, a.
    kept.get({"a", {}, {4, 4}, 1, 0}, make);  // "b" is now the least recent
    // A fourth picture would bring the total to 256 bytes against a budget of 192, so "b" has to
    // go.
    kept.get({"d", {}, {4, 4}, 1, 0}, make);
    EXPECT_EQ(kept.count(), 3u);
    EXPECT_LE(kept.bytes(), 3 * 64);
    int draws = 0;
    auto counted = [&] {
        ++draws;
        return filled({4, 4}, Qt::red);
    };
    // The survivors are asked for before "b", because drawing "b" again adds a picture and pushes
    // another one out.
    kept.get({"a", {}, {4, 4}, 1, 0}, counted);
    kept.get({"d", {}, {4, 4}, 1, 0}, counted);
    EXPECT_EQ(draws, 0);
    kept.get({"b", {}, {4, 4}, 1, 0}, counted);
    EXPECT_EQ(draws, 1);
}

// A picture larger than the whole budget is kept, alone, until the next one comes.
TEST(KeptPictures, KeepsAPictureLargerThanTheBudgetAlone)
{
    KeptPictures kept(2 * 64);  // two 4 x 4 pictures
    int draws = 0;
    // Returns the drawing function for one size. The count is shared by reference, but the side is
    // copied, since the parameter is gone by the time the inner function runs.
    auto make = [&](int side) {
        return [&draws, side] {
            ++draws;
            return filled({side, side}, Qt::red);
        };
    };
    kept.get({"a", {}, {4, 4}, 1, 0}, make(4));
    // 8 x 8 x 4 is 256 bytes, twice the budget of 128. Dropping "a" cannot make it fit, yet it
    // stays, so that a large picture is not drawn anew for each paint.
    kept.get({"large", {}, {8, 8}, 1, 0}, make(8));
    EXPECT_EQ(kept.count(), 1u);
    EXPECT_EQ(kept.bytes(), 8 * 8 * 4);
    kept.get({"large", {}, {8, 8}, 1, 0}, make(8));
    EXPECT_EQ(draws, 2) << "the large one was drawn again";
    // "a" was dropped for the large picture, so it is drawn again, the third draw. Together they
    // would take 320 bytes, so now the large one goes and the store is back within its budget.
    kept.get({"a", {}, {4, 4}, 1, 0}, make(4));
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(kept.count(), 1u);
    EXPECT_LE(kept.bytes(), 2 * 64);
}

// A budget holds as many pictures at any ratio: drawn for ratio r each has r² the pixels.
TEST(KeptPictures, TheBudgetGrowsWithTheSquareOfTheRatio)
{
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        KeptPictures kept(3 * 64);  // three 4 x 4 pictures at ratio 1
        // The sides are 4, 6 and 8, so one picture takes 64, 144 or 256 bytes: 64 times the square
        // of the ratio. At ratio 1.5 the budget is 192 x 2.25 = 432 bytes, again exactly three
        // pictures.
        const int side = int(4 * ratio);
        auto make = [side] { return filled({side, side}, Qt::red); };
        for (const char* name : {"a", "b", "c"})
            kept.get({name, {}, {side, side}, ratio, 0}, make);
        EXPECT_EQ(kept.count(), 3u) << ratio;
        // The fourth picture shows that the budget grows by no more than the square: one of the
        // first three has to make room.
        kept.get({"d", {}, {side, side}, ratio, 0}, make);
        EXPECT_EQ(kept.count(), 3u) << ratio;
        EXPECT_LE(kept.bytes(), 3 * 64 * ratio * ratio) << ratio;
    }
}

// The position given is in device pixels, so neither the painter's transform nor the device's
// ratio may move or stretch the picture, and both the transform and the hints must come back as
// they were.
TEST(DrawAtDevicePixel, LandsOnTheDevicePixelWhateverThePainterHolds)
{
    for (qreal ratio : {1.0, 2.0}) {
        QImage device(20, 20, QImage::Format_RGB32);
        device.setDevicePixelRatio(ratio);
        device.fill(Qt::white);
        QPainter painter(&device);
        // Fractions on purpose: if this transform had any effect, the 2 x 2 picture would land
        // between pixels and come out with blended edges.
        painter.translate(1.5, 2.25);
        painter.scale(1.7, 1.3);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        drawAtDevicePixel(painter, {3, 4}, filled({2, 2}, Qt::red).image);
        // Whatever was set before stays set.
        EXPECT_TRUE(painter.renderHints().testFlag(QPainter::SmoothPixmapTransform));
        // The translation was set before the scale, so it stays 1.5, 2.25 and is not multiplied by
        // it.
        EXPECT_EQ(painter.worldTransform(), QTransform(1.7, 0, 0, 1.3, 1.5, 2.25));
        painter.end();
        // The picture fills x 3 to 4 and y 4 to 5. The block checked reaches past it on all four
        // sides, so a picture that is shifted, stretched or smoothed shows as a wrong pixel.
        for (int y = 2; y < 8; ++y)
            for (int x = 2; x < 8; ++x) {
                const bool inside = x >= 3 && x < 5 && y >= 4 && y < 6;
                EXPECT_EQ(device.pixel(x, y), inside ? qRgb(255, 0, 0) : qRgb(255, 255, 255))
                    << "ratio " << ratio << " at " << x << "," << y;
            }
    }
}

TEST(KeptPictures, AreNeverMuchLargerThanTheDeviceTheyAreDrawnOn)
{
    QImage device(833, 665, QImage::Format_RGB32);
    QPainter painter(&device);
    // The device has 553,945 pixels. A picture of 1000 x 800 has about 1.4 times as many and is
    // kept; 834 x 2000 has about 3 times as many and is not. The page of 38080 x 28560 would take
    // over 4 GB at 4 bytes a pixel. Sizes that are infinite or not a number must be refused too,
    // and every comparison with the latter is false.
    const struct {
        QSizeF size;
        bool kept;
    } cases[] = {
        {{833, 665}, true},    {{1000, 800}, true},      // a picture bleeding past the stage's edges
        {{834, 2000}, false},  {{38080, 28560}, false},  // a 640 x 480 page on a 14 x 1 stage
        {{qInf(), 10}, false}, {{10, qQNaN()}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keepsPicture(painter, c.size), c.kept) << c.size.width() << " x " << c.size.height();
}

// A child widget that paints with whatever it is given.
class Canvas final : public QWidget {
public:
    using QWidget::QWidget;
    // Has to be set before the widget is painted: calling an empty std::function throws.
    std::function<void(QPainter&)> paintWith;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintWith(painter);
    }
};

// The window with its children, rendered into an image of the given pixel ratio.
QImage renderWindow(QWidget& window, qreal ratio)
{
    // The image is in device pixels: a 60 x 45 window at ratio 2 gives 120 x 90. With the ratio
    // set on it, the widgets still paint in their own logical units.
    QImage image(window.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    window.render(&image);
    image.setDevicePixelRatio(1);
    return image;
}

// Each 2 x 2 block as one pixel: these pictures' edges all fall on whole pixels.
QImage halved(const QImage& image)
{
    // Takes the top left pixel of each block, so 120 x 90 becomes 60 x 45 and can be compared with
    // the rendering at ratio 1.
    QImage half(image.size() / 2, QImage::Format_RGB32);
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x)
            half.setPixel(x, y, image.pixel(2 * x, 2 * y));
    return half;
}

// Renders each case straight at ratio 1, then twice through a store at the case's own ratio. Both
// must look like the straight one, and the second must find the picture the first one kept.
TEST(KeptPictures, PutUpWhereDrawingStraightWouldLandAtEveryRatio)
{
    QImage source(6, 4, QImage::Format_RGB32);
    source.fill(Qt::red);
    const QRectF box(2, 2, 6, 4);
    // Red with a blue mark in one corner, so a turned or mirrored picture shows.
    auto draw = [&](QPainter& p) {
        p.fillRect(box, Qt::red);
        p.fillRect(QRectF(2, 2, 2, 2), Qt::blue);
    };
    // With a scale of 1.5 and an offset of 4, 6 the box from (2, 2) to (8, 6) lands on (7, 9) to
    // (16, 15), whole pixels even at ratio 1. The last two cases are not kept: one painter is
    // rotated, and the other makes the 6 x 4 box 120 x 80 on a canvas of 12 x 10.
    const struct {
        const char* what;
        qreal ratio;
        QPoint offset;  // the canvas's place in its window
        QSize canvas;
        QTransform transform;
        bool kept;
    } cases[] = {
        {"ratio 1", 1, {0, 0}, {40, 30}, QTransform(1.5, 0, 0, 1.5, 4, 6), true},
        {"ratio 2", 2, {0, 0}, {40, 30}, QTransform(1.5, 0, 0, 1.5, 4, 6), true},
        {"widget offset", 1, {13, 7}, {40, 30}, QTransform(1.5, 0, 0, 1.5, 4, 6), true},
        {"widget offset at ratio 2", 2, {13, 7}, {40, 30}, QTransform(1.5, 0, 0, 1.5, 4, 6), true},
        {"rotated painter", 2, {13, 7}, {40, 30}, QTransform(0, 1.5, -1.5, 0, 24, 6), false},
        {"picture much larger than its device", 2, {13, 7}, {12, 10}, QTransform::fromScale(20, 20), false},
    };
    const struct {
        const char* what;
        PictureGrid grid;
    } grids[] = {
        {"as drawn", PictureGrid::AsDrawn},
        {"backdrop", PictureGrid::Backdrop},
        {"sprite", PictureGrid::Sprite},
        {"fitted", PictureGrid::Fitted},
    };
    for (const auto& c : cases)
        for (const auto& g : grids) {
            const bool fitted = g.grid == PictureGrid::Fitted;
            QWidget window;
            window.resize(60, 45);
            Canvas canvas(&window);
            canvas.setGeometry(QRect(c.offset, c.canvas));
            // Drawn straight on a ratio-1 device: what every case must show.
            canvas.paintWith = [&](QPainter& p) {
                // Replaces the painter's own transform; the canvas's place in the window and the
                // device's ratio still apply on top of it.
                p.setTransform(c.transform);
                if (fitted)
                    p.drawImage(box, source);
                else
                    draw(p);
            };
            const QImage straight = renderWindow(window, 1);

            // Outlives both renderings, so the second one can find what the first one left.
            KeptPictures kept;
            int draws = 0;
            canvas.paintWith = [&](QPainter& p) {
                p.setTransform(c.transform);
                // The source goes along for every grid. For the fitted one the result must equal
                // the plain red source, so the blue mark drawn here would show up as a difference.
                kept.put(p, {.name = "picture", .box = box, .grid = g.grid, .source = &source}, [&](QPainter& sp) {
                    ++draws;
                    draw(sp);
                });
            };
            const QImage first = renderWindow(window, c.ratio);
            const QImage again = renderWindow(window, c.ratio);
            const std::string what = std::string(c.what) + ", " + g.what;
            EXPECT_EQ(c.ratio == 2 ? halved(first) : first, straight) << what;
            EXPECT_EQ(again, first) << what;
            EXPECT_EQ(kept.count(), c.kept ? 1u : 0u) << what;
            if (!fitted) {
                // A kept picture is drawn once for the two renderings, one that is not kept once
                // for each.
                EXPECT_EQ(draws, c.kept ? 1 : 2) << what;
            }
        }
}

// The activities' warm-up draws into an image of the player's size; the
// player itself sits inside its window.  A picture drawn a whole number of
// device pixels away is the same picture, one drawn a fraction away is not.
TEST(KeptPictures, AWholePixelShiftFindsThePictureAFractionalOneDrawsAgain)
{
    const QRectF box(2, 2, 6, 4);
    const QTransform stage(1.5, 0, 0, 1.5, 4, 6);
    const struct {
        const char* what;
        QPointF shift;
        int draws;
    } cases[] = {
        {"the same place", {0, 0}, 1},
        {"whole pixels away", {8, 24}, 1},
        {"half a pixel away", {8.5, 24}, 2},
    };
    for (const auto& c : cases) {
        KeptPictures kept;
        int draws = 0;
        // Every call paints on an image of its own through a new painter, so the store is all that
        // the two calls share.
        auto putOn = [&](QImage& image, const QTransform& t) {
            QPainter p(&image);
            p.setTransform(t);
            kept.put(p, {.name = "screen", .box = box, .grid = PictureGrid::AsDrawn}, [&](QPainter& sp) {
                ++draws;
                sp.fillRect(box, Qt::red);
            });
        };
        QImage warmUp(40, 30, QImage::Format_RGB32);
        QImage window(60, 60, QImage::Format_RGB32);
        putOn(warmUp, stage);
        // The shift is applied after the stage's transform and so counts in device pixels. The
        // other way round it would be scaled too, and 8 would become 12. With 8.5 the box's left
        // edge falls on 15.5 instead of 15, which needs other edge pixels.
        putOn(window, stage * QTransform::fromTranslate(c.shift.x(), c.shift.y()));
        EXPECT_EQ(draws, c.draws) << c.what;
    }
}

}  // namespace
}  // namespace lex
