// What the painter shows is bound to the state: fields, countdown, screens.
#include <cmath>
#include <iterator>
#include <set>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "activities/level1game/Painter.h"
#include "activities/level1game/VectorArt.h"
#include "tests/level1game/Fixture.h"

namespace lex::level1game {
namespace {

// Paints hand-built game states into off-screen images and judges the pixels: whether two states
// differ inside a box, where the red word ink lies, and how much dark gloss ink is covered. render
// fits the 550 by 413 stage into an 833 by 665 image, and stageRegion cuts out a box given in
// stage units by repeating the same scale and offset, so the two must change together. Many tests
// draw a pair of images that differ in one respect, which makes that difference the thing
// measured. Others check gloss layout or cell boxes without painting.
QImage render(const Painter& painter, const GameState& s)
{
    QImage image(833, 665, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    double k = std::min(833.0 / 550, 665.0 / 413);
    p.translate((833 - 550 * k) / 2, (665 - 413 * k) / 2);
    p.scale(k, k);
    painter.paint(p, s);
    return image;
}

QImage stageRegion(const QImage& image, QRectF stage)
{
    // The width decides the scale: 833 / 550 is about 1.515, less than 665 / 413, about 1.610. The
    // stage then fills the image from side to side, and only y needs an offset, about 19.7 pixels.
    // An image size where the height decides would need an x offset here as well.
    double k = std::min(833.0 / 550, 665.0 / 413);
    QRectF device(stage.x() * k, stage.y() * k + (665 - 413 * k) / 2, stage.width() * k, stage.height() * k);
    // The box grows outward to whole pixels, so pixels it covers only in part are included.
    return image.copy(device.toAlignedRect());
}

// The member pointer lets one loop vary a different counter in each case. The flag says whether
// changing that counter must alter the pixels inside the box, which is in stage units.
struct FieldCase {
    const char* name;
    Screen screen;
    QRectF box;
    int GameState::*field;
    bool shown;
};

TEST(Level1Painter, TopFieldsFollowTheirVariablesOnEveryScreenButReady)
{
    auto words = test::assetWords();
    Painter painter(words, test::assetPages(), test::assetSprites());
    const FieldCase cases[] = {
        {"qt on play", Screen::Play, {323.8, 12.95, 63.5, 38.2}, &GameState::qt, true},
        {"qt on result", Screen::Result, {323.8, 12.95, 63.5, 38.2}, &GameState::qt, true},
        {"qs on result", Screen::Result, {470.85, 18.95, 63.5, 38.2}, &GameState::qs, true},
        {"qs on the result board", Screen::Result, {271.3, 244.5, 39, 27.5}, &GameState::qs, true},
        {"qr on the result board", Screen::Result, {270.3, 159.5, 41.2, 27.5}, &GameState::qr, true},
        {"qc on end", Screen::End, {159.15, 15.25, 63.5, 38.2}, &GameState::qc, true},
        {"qt hidden on ready", Screen::Ready, {323.8, 12.95, 63.5, 38.2}, &GameState::qt, false},
    };
    for (const FieldCase& c : cases) {
        GameState a;
        a.screen = c.screen;
        a.finalN = "win";
        // Copied after the screen and result are set, so the counter written below is the only
        // difference between the two states.
        GameState b = a;
        a.*c.field = 500;
        b.*c.field = 59;
        // Nothing is read from the picture: 500 and 59 merely have to look different where the
        // field shows, and identical where it is hidden.
        bool differs = stageRegion(render(painter, a), c.box) != stageRegion(render(painter, b), c.box);
        EXPECT_EQ(differs, c.shown) << c.name;
    }
}

TEST(Level1Painter, CountdownDigitsShowInTheirBox)
{
    auto words = test::assetWords();
    Painter painter(words, test::assetPages(), test::assetSprites());
    GameState blank;
    blank.screen = Screen::Play;
    QRectF box(230, 44, 90, 90);
    // The same box with no digit set, against which every digit is compared.
    QImage none = stageRegion(render(painter, blank), box);
    std::vector<QImage> digits;
    for (int d = 1; d <= 5; ++d) {
        GameState s = blank;
        s.ftime = d;
        digits.push_back(stageRegion(render(painter, s), box));
        EXPECT_NE(digits.back(), none) << d;
    }
    // Index d holds digit d + 1, so this compares neighbours: 2 with 1, up to 5 with 4.
    for (int d = 1; d < 5; ++d)
        EXPECT_NE(digits[d], digits[d - 1]) << d;
}

// Stage columns and rows holding the ball word's red ink.
struct Ink {
    // The limits start reversed so that the first red pixel sets all three. With no red pixel,
    // left stays at 1e9 and right and bottom at -1e9.
    double left = 1e9, right = -1e9, bottom = -1e9;
};
Ink redInk(const QImage& image)
{
    double k = std::min(833.0 / 550, 665.0 / 413), top = (665 - 413 * k) / 2;
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor c = image.pixelColor(x, y);
            // Only strong red counts. An edge pixel blended half with white has green near 128 and
            // is left out, so the measured ink is slightly narrower than the drawn word.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                ink.left = std::min(ink.left, x / k);
                // A pixel covers x to x + 1, so the right and bottom limits take its far edge
                // while the left limit takes its near one.
                ink.right = std::max(ink.right, (x + 1) / k);
                ink.bottom = std::max(ink.bottom, (y + 1 - top) / k);
            }
        }
    return ink;
}

// A play-screen state with the ball on its course at the given frame. The second argument is a row
// of the word table, and everything else keeps its default.
GameState ballAt(int frame, int quest)
{
    GameState s;
    s.screen = Screen::Play;
    s.ball.onCourse = true;
    s.ball.frame = frame;
    s.ball.quest = quest;
    return s;
}

TEST(Level1Painter, BallWordRidesAtItsRiseAndStaysOnTheStage)
{
    auto words = test::assetWords();
    Painter painter(words, test::assetPages(), test::assetSprites());
    // Starting at -1 lets the assertion below catch a table without "calm", before the index is
    // used.
    int calm = -1, longest = 0;
    for (int i = 0; i < int(words.size()); ++i) {
        if (words[i].headword == "calm")
            calm = i;
        // Headwords with a space are passed over here; the phrases have a test of their own
        // further down.
        if (words[i].headword.find(' ') == std::string::npos
            && words[i].headword.size() > words[longest].headword.size())
            longest = i;
    }
    ASSERT_GE(calm, 0);
    // "calm" has no descender: its ink ends on the baseline.
    for (int frame : {30, 56, 70}) {
        BallPose pose = ballPose(frame);
        Ink ink = redInk(render(painter, ballAt(frame, calm)));
        // The expected baseline comes from ballPose: the ball's centre less the word's rise. The
        // tolerance of 1.5 stage units is a little over two device pixels, which leaves room for
        // edge blending and rounding.
        EXPECT_NEAR(ink.bottom, pose.centre.y - pose.wordRise, 1.5) << "frame " << frame;
    }
    // Near the turn the longest word stays whole inside the stage.
    for (int frame = 45; frame <= 60; ++frame) {
        // The stage is 550 units wide, so the limits of 1 and 549 keep one unit free at either
        // side.
        Ink ink = redInk(render(painter, ballAt(frame, longest)));
        EXPECT_LT(ink.right, 549) << words[longest].headword << ", frame " << frame;
        EXPECT_GT(ink.left, 1) << words[longest].headword << ", frame " << frame;
    }
}

// Every gloss on its resting cloud: its ink stays inside the cloud's lobed
// outline, at a size that can be read.
TEST(Level1Painter, GlossesStandInsideTheirCloudsOutline)
{
    auto words = test::assetWords();
    // The loop and the reference row 59 both rely on a table of exactly 60 rows.
    ASSERT_EQ(words.size(), 60u);
    Painter painter(words, test::assetPages(), test::assetSprites());
    const double k = std::min(833.0 / 550, 665.0 / 413), top = (665 - 413 * k) / 2;
    // Against a door showing "友谊", small and central: what differs is the gloss's ink.
    GameState plain;
    plain.screen = Screen::Play;
    // With the ball off its course, no headword adds ink of its own to the comparison.
    plain.ball.onCourse = false;
    for (Door& door : plain.doors)
        door.answer = 59;
    const QImage reference = render(painter, plain);
    for (int row = 0; row < 60; ++row) {
        GameState s = plain;
        for (Door& door : s.doors)
            door.answer = row;
        const QImage image = render(painter, s);
        int outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb a = image.pixel(x, y), b = reference.pixel(x, y);
                // Small changes in grey are edge blending; only a difference of 64 or more counts
                // as ink of either gloss.
                if (std::abs(qGray(a) - qGray(b)) < 64)
                    continue;
                // Undoes the scale and offset of render, so the pixel can be tested against clouds
                // placed in stage units.
                const QPointF stage(x / k, (y - top) / k);
                bool inside = false;
                for (int d = 0; d < kDoorCount; ++d) {
                    const StagePoint pt = doorPoint(d);
                    // The offsets add up to 1.95 left of the door point, before drift, and 30.6
                    // above it. Later tests write the same centre as pt.y - 30.6, so a moved gloss
                    // means changing all of them.
                    const QPointF glossCentre(pt.x - 1.45 + cloudDrift(0) - 0.5, pt.y - 33.5 + 2.9);
                    // All doors show the gloss at once, so a pixel passes if it lies in any one of
                    // the clouds. The negative margin is one device pixel in stage units, about
                    // 0.66.
                    inside = inside || insideCloud(stage - glossCentre, -1 / k);  // a device pixel of edge
                }
                outside += !inside;
            }
        const GlossLayout layout = layoutGloss(QString::fromUtf8(words[row].gloss.c_str()), row <= 10 ? 22 : 26);
        EXPECT_EQ(outside, 0) << "row " << row << " " << words[row].gloss;
        // Fitting the outline alone could be met by shrinking without limit, so the size has a
        // floor of 11.
        EXPECT_GE(layout.size, 11) << "row " << row << " " << words[row].gloss;
    }
}

// Two-line glosses break only where a word ends.
TEST(Level1Painter, GlossesBreakOnlyBetweenWords)
{
    // The first two glosses must stay whole, and the rest show one permitted break each: after a
    // comma, before an opening bracket, after "的" and after a semicolon.
    const struct {
        const char* gloss;
        std::vector<QString> lines;
    } cases[] = {
        {"在黄昏时刻", {"在黄昏时刻"}},
        {"面对面地", {"面对面地"}},
        {"不喜欢，厌恶", {"不喜欢，", "厌恶"}},
        {"不再（连着的）", {"不再", "（连着的）"}},
        {"十几岁的青少年", {"十几岁的", "青少年"}},
        {"第二；其次", {"第二；", "其次"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layoutGloss(QString::fromUtf8(c.gloss), 26).lines, c.lines) << c.gloss;
    // Every row of the table: a second line follows "，", "；", "）", "的" or "...", or opens with "（".
    auto words = test::assetWords();
    for (int row = 0; row < 60; ++row) {
        const QString gloss = QString::fromUtf8(words[row].gloss.c_str());
        const GlossLayout layout = layoutGloss(gloss, row <= 10 ? 22 : 26);
        // Fatal, because the checks below index the lines on the assumption that there are one or
        // two.
        ASSERT_LE(layout.lines.size(), 2u) << words[row].gloss;
        // The lines joined again must equal the gloss, so a break neither drops nor adds a
        // character.
        EXPECT_EQ(layout.lines.size() == 1 ? layout.lines[0] : layout.lines[0] + layout.lines[1], gloss);
        if (layout.lines.size() == 2) {
            const QString& first = layout.lines[0];
            // "不再（连着的）" shows why the second line is looked at too: its first line ends in "再",
            // which is none of these endings, and it passes only because the next line opens with
            // a bracket.
            const bool ended = first.endsWith(u'，') || first.endsWith(u'；') || first.endsWith(u'）')
                || first.endsWith(u'的') || first.endsWith(QStringLiteral("..."));
            EXPECT_TRUE(ended || layout.lines[1].startsWith(u'（')) << words[row].gloss;
        }
    }
}

// In the last five seconds the countdown digit stands over door 1's cloud,
// which can still be answered: its gloss stays in view over the digit.
TEST(Level1Painter, CountdownLeavesDoorOnesGlossInView)
{
    auto words = test::assetWords();
    Painter painter(words, test::assetPages(), test::assetSprites());
    // All three channels must be dark, so neither red word ink nor a half-blended edge on a white
    // cloud is taken for gloss.
    auto isGlossInk = [](QColor c) { return c.red() < 70 && c.green() < 70 && c.blue() < 70; };
    for (int gloss : {0, 28, 46}) {
        GameState counting;
        counting.screen = Screen::Play;
        for (Door& door : counting.doors)
            door.answer = gloss;
        // Copied before any digit is set, so it gives the same scene without the countdown.
        GameState still = counting;
        const GlossLayout layout = layoutGloss(QString::fromUtf8(words[gloss].gloss.c_str()), gloss <= 10 ? 22 : 26);
        const StagePoint pt = doorPoint(0);
        const QPointF centre(pt.x - 1.45 + cloudDrift(0) - 0.5, pt.y - 30.6);
        for (int digit = 1; digit <= 5; ++digit) {
            counting.ftime = digit;
            const QImage shown = render(painter, counting), alone = render(painter, still);
            int hidden = 0, ink = 0;
            // glossInk gives one box for each line, measured from the gloss's centre, so each must
            // be moved to the cloud before it is cut out of the image.
            for (const QRectF& box : glossInk(layout, gloss <= 10 ? 22 : 26)) {
                const QImage a = stageRegion(shown, box.translated(centre)),
                             b = stageRegion(alone, box.translated(centre));
                for (int y = 0; y < b.height(); ++y)
                    for (int x = 0; x < b.width(); ++x) {
                        ink += isGlossInk(b.pixelColor(x, y));
                        // A pixel is hidden when it is gloss ink without the digit and no longer
                        // is with it. Both crops use the same box, so their pixels correspond one
                        // to one.
                        hidden += isGlossInk(b.pixelColor(x, y)) && !isGlossInk(a.pixelColor(x, y));
                    }
            }
            // Without this, a box that missed the gloss would find no ink and so report nothing
            // hidden.
            EXPECT_GT(ink, 20) << "gloss " << gloss;
            EXPECT_EQ(hidden, 0) << "gloss " << gloss << ", digit " << digit;
        }
    }
}

// The long headwords pass door 3 and door 4 while those answer, above the
// ball: each stroke of the glosses stays in view, drawn over the word, and
// where a gloss crosses the word most of the word still shows.
TEST(Level1Painter, LongWordsAndTheGlossesTheyPassStayReadable)
{
    auto words = test::assetWords();
    Painter painter(words, test::assetPages(), test::assetSprites());
    auto isGlossInk = [](QColor c) { return c.red() < 70 && c.green() < 70 && c.blue() < 70; };
    auto redCount = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The same thresholds as redInk, here counting pixels instead of finding their
                // limits.
                n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        return n;
    };
    for (const char* headword : {"be concerned about", "get along with", "not...any longer", "loneliness"}) {
        int quest = 0;
        // Each listed headword must be in the table, since the search ends only on a match.
        while (words[quest].headword != headword)
            ++quest;
        for (int frame = 65; frame <= 94; ++frame) {  // door 3's and door 4's windows
            GameState noDoors = ballAt(frame, quest);
            for (Door& door : noDoors.doors) {
                // A burst that has reached kBurstTicks leaves nothing of the door on the stage, so
                // the count below is of the word alone.
                door.state = DoorState::Bursting;
                door.burstFrame = kBurstTicks;
            }
            const int wordAlone = redCount(render(painter, noDoors));
            for (int gloss : {28, 46}) {  // "整个地，完全地", "十几岁的青少年"
                GameState with = ballAt(frame, quest);
                for (Door& door : with.doors)
                    door.answer = gloss;
                // Taking the ball off its course removes the word too, leaving the glosses as they
                // look uncovered.
                GameState noBall = with;
                noBall.ball.onCourse = false;
                const QImage shown = render(painter, with), glossesAlone = render(painter, noBall);
                int hidden = 0;
                const GlossLayout layout = layoutGloss(QString::fromUtf8(words[gloss].gloss.c_str()), 26);
                for (int d = 0; d < kDoorCount; ++d) {
                    const StagePoint pt = doorPoint(d);
                    const QPointF centre(pt.x - 1.45 + cloudDrift(0) - 0.5, pt.y - 30.6);
                    for (const QRectF& ink : glossInk(layout, 26)) {
                        const QImage a = stageRegion(shown, ink.translated(centre));
                        const QImage b = stageRegion(glossesAlone, ink.translated(centre));
                        // Pure red has a lightness of about 127, so word ink over a stroke counts
                        // as hiding it. Gloss ink is below 70 in every channel, and the gap up to
                        // 90 keeps slight blending at the strokes from counting.
                        for (int y = 0; y < b.height(); ++y)
                            for (int x = 0; x < b.width(); ++x)
                                hidden += isGlossInk(b.pixelColor(x, y)) && a.pixelColor(x, y).lightness() >= 90;
                    }
                }
                const std::string where =
                    std::string(headword) + ", gloss " + std::to_string(gloss) + ", frame " + std::to_string(frame);
                EXPECT_EQ(hidden, 0) << where;
                // The word's red ink, against the word with no door at all.
                EXPECT_GE(redCount(shown), 0.9 * wordAlone) << where;
            }
        }
    }
}

// While door 3 and door 4 answer the ball on its way back, the word passing
// them leaves every stroke of their glosses in view.
TEST(Level1Painter, PassingWordLeavesTheGlossesInView)
{
    auto words = test::assetWords();
    Painter painter(words, test::assetPages(), test::assetSprites());
    int longest = 0;
    for (int i = 0; i < int(words.size()); ++i)
        if (words[i].headword.find(' ') == std::string::npos
            && words[i].headword.size() > words[longest].headword.size())
            longest = i;
    // Doors count from zero here, so 2 and 3 are door 3 and door 4. Both ends of each frame range
    // are included, and frame 79 is tried for both doors.
    struct Case {
        int door, first, last;
    } cases[] = {{2, 65, 79}, {3, 79, 94}};
    auto isGlossInk = [](QColor c) { return c.red() < 70 && c.green() < 70 && c.blue() < 70; };
    for (const Case& c : cases) {
        for (int frame = c.first; frame <= c.last; ++frame) {
            GameState with = ballAt(frame, longest);
            GameState without = with;
            without.ball.onCourse = false;
            // Set in both states, so the ball and its word remain the only difference.
            for (GameState* s : {&with, &without})
                for (int d = 0; d < kDoorCount; ++d)
                    s->doors[d].answer = 59;
            // The gloss's own box, on the cloud at rest (drift frame 0).
            StagePoint pt = doorPoint(c.door);
            GlossLayout layout = layoutGloss(QString::fromUtf8(words[59].gloss.c_str()), 26);
            QFont f(QStringLiteral("宋体"));
            f.setPixelSize(26);
            double w = 0;
            // Advances are measured at 26 pixels and scaled to the size the layout chose. The
            // widest line sets the width of the box, and the number of lines times the size sets
            // its height.
            for (const QString& line : layout.lines)
                w = std::max(w, QFontMetricsF(f).horizontalAdvance(line) * layout.size / 26);
            double h = layout.lines.size() * layout.size;
            QRectF gloss(pt.x - 1.45 + cloudDrift(0) - 0.5 - w / 2, pt.y - 30.6 - h / 2, w, h);
            QImage a = stageRegion(render(painter, with), gloss), b = stageRegion(render(painter, without), gloss);
            int hidden = 0;
            for (int y = 0; y < b.height(); ++y)
                for (int x = 0; x < b.width(); ++x)
                    hidden += isGlossInk(b.pixelColor(x, y)) && a.pixelColor(x, y).lightness() >= 90;
            EXPECT_EQ(hidden, 0) << "door " << c.door + 1 << ", frame " << frame;
        }
    }
}

TEST(Level1Painter, ReadyPageLinesEndClearOfTheBoardFrame)
{
    auto words = test::assetWords();
    Painter painter(words, test::assetPages(), test::assetSprites());
    GameState ready;
    ready.screen = Screen::Ready;
    // The inside of the board's right frame, along the instruction lines.
    QImage band = stageRegion(render(painter, ready), QRectF(446, 150, 10, 118));
    int text = 0;
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x)
            text += band.pixelColor(x, y).lightness() < 60;
    EXPECT_EQ(text, 0);
}

// Unlike render, this takes any size, moves the stage by whole pixels, clips to it and turns on
// smoothing. At 550 by 413 the scale is 1 with no offset; at 833 by 665 the stage starts at y = 19
// instead of about 19.7.
QImage renderAt(const Painter& painter, const GameState& s, QSize area)
{
    QImage image(area, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    double k = std::min(area.width() / 550.0, area.height() / 413.0);
    p.translate(std::floor((area.width() - 550 * k) / 2), std::floor((area.height() - 413 * k) / 2));
    p.scale(k, k);
    p.setClipRect(QRectF(0, 0, 550, 413));
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.paint(p, s);
    return image;
}

// Pictures kept from earlier frames, at another size or of another screen,
// never show through: a painter that has drawn everything draws each state
// as a new one does.
TEST(Level1Painter, KeptPicturesFollowScreenHoverAndSize)
{
    auto words = test::assetWords();
    GameState ready;
    GameState readyHover = ready;
    readyHover.hover = Button::Start;
    // The frame count moves along with the hover, so a picture kept from the page at rest cannot
    // pass for this one.
    readyHover.frameCount = 5;
    GameState play;
    play.screen = Screen::Play;
    GameState result;
    result.screen = Screen::Result;
    result.finalN = "win";
    result.qr = result.qs = 61;
    GameState replay = result;
    replay.hover = Button::Replay;
    replay.frameCount = 7;
    GameState leave = result;
    leave.hover = Button::Leave;
    // The same screen as before with another outcome and other counts, so a picture kept for the
    // screen alone would show the old result.
    GameState nextResult = result;
    nextResult.finalN = "lose";
    nextResult.qr = 3;
    nextResult.qw = 9;
    nextResult.qs = 0;
    // The ready page comes again at the end, so the painter must also return to a page it left.
    const GameState* states[] = {&ready, &readyHover, &play, &result, &replay, &leave, &nextResult, &ready};
    const QSize small(550, 413), large(833, 665);

    Painter kept(words, test::assetPages(), test::assetSprites());
    // The large size is drawn last and the comparison is made at the small one, so its first
    // picture follows a change of size.
    for (QSize first : {small, large})
        for (const GameState* s : states)
            renderAt(kept, *s, first);
    for (size_t i = 0; i < std::size(states); ++i) {
        Painter fresh(words, test::assetPages(), test::assetSprites());
        EXPECT_EQ(renderAt(kept, *states[i], small), renderAt(fresh, *states[i], small)) << i;
    }
}

// The ready page's picture passes to the next painter only when that one
// shows the very same page.
TEST(Level1Painter, ANewPainterTakesOverOnlyTheSameReadyPage)
{
    auto words = test::assetWords();
    const GameState ready;
    Pages other = test::assetPages();
    ASSERT_FALSE(other.ready.elements.empty());
    // Flipping every bit of the red byte changes the colour whatever it was, while the rest of the
    // page stays equal.
    other.ready.elements.front().colour ^= 0xff0000;

    // Each painter is a temporary that is gone at the end of its statement, so no two of them are
    // alive at once and the picture has to outlast the painter that made it.
    const QImage first = render(Painter(words, test::assetPages(), test::assetSprites()), ready);
    const QImage same = render(Painter(words, test::assetPages(), test::assetSprites()), ready);
    const QImage changed = render(Painter(words, other, test::assetSprites()), ready);
    EXPECT_EQ(same, first);
    EXPECT_NE(changed, first);
    // The changed page is drawn twice in a row, so its picture too must be right when the next
    // painter shows the same page.
    EXPECT_EQ(render(Painter(words, other, test::assetSprites()), ready), changed);
}

// Each gloss at its own size (22 px for rows 0 to 10, 26 px after) wherever
// its strokes fit inside the cloud's outline; the others shrunk only as far
// as they must: a quarter pixel larger, no way of setting them fits.
TEST(Level1Painter, GlossesTakeTheirOwnSizeWhereverTheyFit)
{
    // These 23 rows must keep their own size exactly; the other 37 must come out smaller. A change
    // to the glosses, the font or the cloud's outline can move a row from one group to the other.
    const std::set<int> whole = {0, 1, 2, 3, 4, 6, 9, 10, 11, 12, 13, 18, 22, 24, 31, 37, 39, 41, 48, 49, 54, 57, 59};
    auto words = test::assetWords();
    ASSERT_EQ(words.size(), 60u);
    for (int row = 0; row < 60; ++row) {
        const QString gloss = QString::fromUtf8(words[row].gloss.c_str());
        const double own = row <= 10 ? 22 : 26;
        const GlossLayout layout = layoutGloss(gloss, own);
        const std::string where = "row " + std::to_string(row) + " " + words[row].gloss;
        EXPECT_TRUE(fitsCloud(layout, own)) << where;
        if (whole.count(row)) {
            EXPECT_EQ(layout.size, own) << where;
            continue;
        }
        EXPECT_LT(layout.size, own) << where;
        std::vector<std::vector<QString>> ways = {{gloss}};
        // Begins at 1 and stops before the full length, so neither line is empty. A gloss of three
        // characters is tried at 1 and 2, where a break is allowed.
        for (qsizetype k = 1; k < gloss.size(); ++k)
            if (breaksBetweenWords(gloss, k))
                ways.push_back({gloss.left(k), gloss.mid(k)});
        for (const auto& lines : ways)
            EXPECT_FALSE(fitsCloud(GlossLayout{lines, layout.size + 0.25}, own)) << where << " as " << lines.size();
    }
}

// Each line stands centred by its ink: "不喜欢，" ends in a comma whose
// advance is mostly blank.
TEST(Level1Painter, GlossLinesAreCentredByTheirInk)
{
    auto words = test::assetWords();
    Painter painter(words, test::assetPages(), test::assetSprites());
    const double k = std::min(833.0 / 550, 665.0 / 413), top = (665 - 413 * k) / 2;
    for (int row : {53, 28, 7, 59}) {  // "不喜欢，厌恶", "整个地，完全地", "担忧，关心", "友谊"
        GameState s;
        s.screen = Screen::Play;
        for (Door& door : s.doors)
            door.answer = row;
        const QImage image = render(painter, s);
        const GlossLayout layout = layoutGloss(QString::fromUtf8(words[row].gloss.c_str()), row <= 10 ? 22 : 26);
        const StagePoint pt = doorPoint(1);
        const QPointF centre(pt.x - 1.45 + cloudDrift(0) - 0.5, pt.y - 30.6);
        for (const QRectF& line : glossInk(layout, row <= 10 ? 22 : 26)) {
            // Six units more at each side, so ink that is off centre is still found and measured
            // instead of being cut away.
            const QRectF box = line.translated(centre).adjusted(-6, 0, 6, 0);
            double left = 1e9, right = -1e9;
            // Starts one row down and stops before the last, so rows that the box covers only in
            // part are not read.
            for (int y = int(top + box.top() * k) + 1; y < int(top + box.bottom() * k); ++y)
                for (int x = int(box.left() * k); x <= int(box.right() * k); ++x)
                    if (qGray(image.pixel(x, y)) < 100) {
                        left = std::min(left, x / k);
                        right = std::max(right, (x + 1) / k);
                    }
            // Fatal, because a line without ink would leave both limits at their starting values
            // and the centre below would mean nothing.
            ASSERT_LT(left, right) << "row " << row;
            // The middle of the ink is compared, not that of the advance, so the blank part of a
            // closing comma does not count. The tolerance is about one device pixel.
            EXPECT_NEAR((left + right) / 2, centre.x(), 0.75) << "row " << row << ", line at " << line.top();
        }
    }
}

// Every cell of the shipped drawings, by name.
std::vector<std::string> everyCell()
{
    std::vector<std::string> cells;
    for (const auto& [record, text] : test::assetPictures()) {
        const VectorArt art(text);
        for (int cell = 0; cell < art.cells(); ++cell)
            cells.push_back(art.cellName(cell));
    }
    return cells;
}

// The painter draws no cell but those it asks the movie for: one it did
// not ask for would be missing from what a load checks, and blank.
TEST(Level1Painter, DrawsOnlyTheCellsItAsksTheMovieFor)
{
    auto words = test::assetWords();
    std::vector<GameState> states;
    // The remainders step the parts at different rates, so the states mix many combinations. At f
    // = 7 the screen is Play with "win", the monster is in state 3, the boy in state 2, and the
    // first three doors answer with rows 7, 14 and 21.
    for (int f = 1; f <= 2 * kMonsterIdleFrames; ++f) {
        GameState s;
        s.screen = f % 3 ? Screen::Play : Screen::End;
        s.frameCount = f;
        s.endFrame = f % kEndFrames;
        s.finalN = f % 2 ? "win" : "lose";
        s.monster = {MonsterState(f % 4), f};
        s.boy = {BoyState(f % 5), f, f % 3};
        s.ball = {.frame = 14 + f, .onCourse = true, .quest = f};
        s.doors[0] = {.answer = f, .state = DoorState::Pressed};
        s.doors[1] = {.answer = 2 * f % 60, .hover = true};
        s.doors[2] = {.answer = 3 * f % 60, .state = DoorState::Bursting, .burstFrame = f % kBurstTicks};
        s.right = {.showing = true, .frame = f % 3, .door = 1};
        s.wrong = {.showing = true, .frame = (f + 1) % 3, .door = 3};
        // The vector stores a copy, so the same state can go on to become the result screen with a
        // hover.
        states.push_back(s);
        s.screen = Screen::Result;
        s.hover = Button(f % 4);
        states.push_back(s);
    }
    // The ready page at rest is handed from one painter to the next, so only its hover is compared.
    GameState ready;
    ready.hover = Button::Start;
    states.push_back(ready);

    // The two painters differ only in the cells they were given. A cell that is drawn but absent
    // from cellsDrawn appears in one image and not in the other, and the comparison fails at that
    // state's index.
    const Painter asked(words, test::assetPages(), Sprites(test::assetPictures(), Painter::cellsDrawn()));
    const Painter all(words, test::assetPages(), Sprites(test::assetPictures(), everyCell()));
    for (std::size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(renderAt(asked, states[i], {550, 413}), renderAt(all, states[i], {550, 413})) << i;
}

// Each cell's box is its share of the drawing's row, around its anchor.
TEST(Level1Painter, ReadsEachCellsBoxFromItsDrawing)
{
    const Sprites art = test::assetSprites();
    // The anchor is the origin of each box, which is why many start at negative values. The small
    // grass, {-26, -28, 52, 30}, reaches from -26 to 26 across and from -28 to 2 down, so it
    // stands mostly above its anchor.
    const struct {
        const char* cell;
        QRectF box;
    } cases[] = {
        {"scenery", {0, 0, 550, 414}},
        {"board", {-2, -2, 396, 346}},
        {"posterEndsEscaped.below", {0, 0, 342, 86}},
        {"grass.small.0", {-26, -28, 52, 30}},
        {"grass.large.17", {-26, -28, 52, 30}},
        {"monster.thrown", {-58, -66, 116, 120}},
        {"boy.dismay3.3", {-34, -56, 68, 116}},
        {"tick.second", {-40, -42, 84, 88}},
        {"stake.whole", {-10, -62, 20, 66}},
        {"leave.lively", {-32, -32, 64, 64}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(art.box(c.cell), c.box) << c.cell;
    // An unknown name gives an empty box instead of an error.
    EXPECT_EQ(art.box("boy.nowhere"), QRectF());
}

}  // namespace
}  // namespace lex::level1game
