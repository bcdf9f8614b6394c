/*
 * Builds the letter-shooting activity straight from the asset files in the source tree, drives it
 * with start, ticks and mouse events, and judges it by the sounds it asks its host for and by the
 * pixels it paints. Drawing tests render one frame onto a white stage and then count or sample
 * colours in chosen areas. Other tests check that a bad word table is refused and that the
 * manifests of FLASH5 to FLASH9 name the right files. Ticks matter throughout: start() leaves the
 * card clip on frame 1, and each tick moves it on by one.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "platform/Fonts.h"
#include "tests/lettershoot/Fixture.h"
#include "activities/lettershoot/LetterShootActivity.h"
#include "movie/MovieError.h"
#include "shell/Activities.h"

using namespace lex::lettershoot::test;

namespace {

// Keeps the sounds in the order they were started, so a test can compare the whole sequence, and
// remembers the last pointer state the activity asked for.
class FakeHost final : public lex::fakes::QuietHost {
public:
    std::vector<std::string> sounds;
    bool pointerHidden = false;
    void startSound(std::string_view name, int) override { sounds.emplace_back(name); }
    void setSystemPointerHidden(bool hidden) override { pointerHidden = hidden; }
};

// Assembles by hand the content a decoded movie would give, so these tests need no packed movie.
// Only the word table depends on the set; the scene and trees are the same for all five.
lex::MovieContent content(int set)
{
    lex::MovieContent c;
    c.stageWidth = 640;
    c.stageHeight = 480;
    c.activityKind = "lettershoot";
    c.data["table"] = lex::fixture::fileText(std::string(LEX_SOURCE_DIR) + "/assets/words/lettershoot"
                                             + std::to_string(set) + ".tsv");
    c.bitmaps["scene"] = QImage(QString(LEX_SOURCE_DIR) + "/assets/lettershoot/scene.jpg");
    c.bitmaps["trees"] = QImage(QString(LEX_SOURCE_DIR) + "/assets/lettershoot/trees.png");
    return c;
}

// The white fill matters: a spot the activity leaves unpainted reads as white, so it counts
// neither as dark nor as a card colour.
QImage render(const lex::Activity& activity)
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    activity.paint(painter);
    return image;
}

// Counts exact matches only, with the alpha byte masked off on both sides, so blended edge pixels
// are not counted. QRect's right() and bottom() are the last column and row inside the area, hence
// the <= in both loops.
int countColour(const QImage& image, QRgb colour, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return n;
}

// Counts pixels whose grey value is strictly under the limit. Text is tested this way because the
// count does not depend on exact glyph shapes.
int countDark(const QImage& image, QRect area, int below)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < below;
    return n;
}

// The substitutions are installed once, before the first test of the suite, because several tests
// measure drawn text.
class LetterShootActivity : public testing::Test {
protected:
    static void SetUpTestSuite() { lex::installFontSubstitutions(); }
};

}  // namespace

TEST_F(LetterShootActivity, RefusesAMovieWithoutAGoodWordSet)
{
    FakeHost host;
    lex::ActivityRegistry registry;
    lex::registerActivities(registry);
    auto c = content(1);
    // The untouched content must be accepted first; otherwise the refusals below could come from
    // something other than the table.
    EXPECT_NE(registry.create(c, host), nullptr);
    // This row shows the word whole, with no underscore for a missing letter as in "y_k".
    c.data["table"] = "finally\tfinally 最后\n";
    EXPECT_THROW(registry.create(c, host), lex::MovieError);
    c.data.erase("table");
    EXPECT_THROW(registry.create(c, host), lex::MovieError);
}

TEST_F(LetterShootActivity, EachMovieCarriesItsOwnSetPicturesAndSounds)
{
    // Movie n carries word set n - 4, so FLASH5 names lettershoot1.tsv and FLASH9 names
    // lettershoot5.tsv. The expected lines include their line ends, so a longer file name would
    // not match.
    for (int n = 5; n <= 9; ++n) {
        const std::string manifest =
            lex::fixture::fileText(std::string(LEX_SOURCE_DIR) + "/assets/movies/FLASH" + std::to_string(n) + ".movie");
        const std::string expected[] = {
            "activity lettershoot\n",
            "data table ../words/lettershoot" + std::to_string(n - 4) + ".tsv\n",
            "bitmap scene ../lettershoot/scene.jpg\n",
            "bitmap trees ../lettershoot/trees.png\n",
            "sound outCard ../lettershoot/sounds/outCard.mp3\n",
            "sound hit ../lettershoot/sounds/hit.mp3\n",
            "sound notHit ../lettershoot/sounds/notHit.mp3\n",
            "sound back ../lettershoot/sounds/back.mp3\n",
        };
        for (const std::string& line : expected)
            EXPECT_NE(manifest.find(line), std::string::npos) << "FLASH" << n << ": " << line;
    }
    const QImage scene = content(1).bitmaps["scene"];
    const QImage trees = content(1).bitmaps["trees"];
    EXPECT_EQ(scene.size(), QSize(642, 482));
    EXPECT_EQ(trees.size(), QSize(409, 163));
    EXPECT_TRUE(trees.hasAlphaChannel());
    // A clear corner and a solid middle: cards can hide behind the trees only where the picture is
    // opaque.
    EXPECT_EQ(qAlpha(trees.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(trees.pixel(200, 80)), 255);
}

TEST_F(LetterShootActivity, PlaysTheMoviesSoundsByLinkageName)
{
    FakeHost host;
    auto activity = lex::makeLetterShootActivity(content(1), host);
    activity->start();
    EXPECT_TRUE(host.pointerHidden);
    // Eleven ticks take the clip from frame 1 to frame 12, where all four cards are out and have
    // each played outCard.
    for (int i = 0; i < 11; ++i)
        activity->tick();
    // host.random is 0: card 1 shows the right letter, card 2 a wrong one
    const StagePoint card2{kCards[1].out.x - 40, kCards[1].out.y - 40};
    activity->mousePress({card2.x, card2.y});
    activity->mouseRelease({card2.x, card2.y});
    // The second shot falls in the same turn as the miss. It must still sound as a hit, so a wrong
    // shot does not close the turn.
    const StagePoint card1{kCards[0].out.x - 40, kCards[0].out.y - 25};
    activity->mousePress({card1.x, card1.y});
    activity->mouseRelease({card1.x, card1.y});
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"outCard", "outCard", "outCard", "outCard", "notHit", "hit"}));
}

TEST_F(LetterShootActivity, DrawsCardsBehindTheTreesAndTheGunSightOnTop)
{
    FakeHost host;
    auto activity = lex::makeLetterShootActivity(content(1), host);
    activity->start();
    activity->tick();  // frame 2: card 1 placed at its start position, behind the trees
    const QRgb pink = 0xff7faa;
    const QRect treesBox(65, 243, 408, 162);
    // Pink is the colour of card 1, so a single pure pink pixel in this area would mean the card
    // was drawn over the trees.
    EXPECT_EQ(countColour(render(*activity), pink, treesBox), 0);

    for (int i = 0; i < 10; ++i)
        activity->tick();  // frame 12: all four out
    activity->mouseMove({320, 100});
    activity->tick();
    const QImage out = render(*activity);
    // One point on each card's board is enough here, since the four cards have four different
    // colours.
    EXPECT_EQ((out.pixel(75, 218) & 0xffffff), pink);
    EXPECT_EQ((out.pixel(kCards[1].out.x - 40, kCards[1].out.y - 40) & 0xffffff), 0x10a9f8u);
    EXPECT_EQ((out.pixel(kCards[2].out.x - 40, kCards[2].out.y - 40) & 0xffffff), 0xffff00u);
    EXPECT_EQ((out.pixel(kCards[3].out.x - 40, kCards[3].out.y - 40) & 0xffffff), 0xf64000u);
    EXPECT_GT(countDark(out, QRect(12, 426, 383, 49), 60), 200);  // the word line
    // The pointer is at y 100 and this patch covers y 90 to 94, so it looks for the part of the
    // sight just above the pointer.
    EXPECT_GT(countDark(out, QRect(318, 90, 5, 5), 128), 0);      // the gun-sight
    EXPECT_EQ(countDark(out, QRect(512, 430, 118, 37), 100), 0);  // no hit rate before a shot
}

TEST_F(LetterShootActivity, OverScreenShowsVerdictAndCaptionWithoutCards)
{
    FakeHost host;
    lex::MovieContent c = content(1);
    // With a single word the first turn is also the last, so one turn's worth of ticks reaches the
    // over screen.
    c.data["table"] = "yak\ty_k 牦牛\n";
    auto activity = lex::makeLetterShootActivity(c, host);
    activity->start();
    for (int i = 0; i < kTurnFrames; ++i)
        activity->tick();
    const QImage over = render(*activity);
    const QRect stage(0, 0, 640, 480);
    for (QRgb colour : {0xff7faau, 0x10a9f8u, 0xffff00u, 0xf64000u})
        EXPECT_EQ(countColour(over, colour, stage), 0);
    // Uses limits rather than one exact red, so smoothed letter edges still count.
    auto reddish = [&](QRect area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor p = over.pixelColor(x, y);
                n += p.red() > 150 && p.green() < 80 && p.blue() < 80;
            }
        return n;
    };
    EXPECT_GT(reddish(QRect(69, 157, 592, 56)), 200);            // prize_txt
    EXPECT_GT(reddish(QRect(510, 438, 107, 28)), 50);            // "再来一次"
    // The same area and limit gave more than 200 dark pixels during play.
    EXPECT_EQ(countDark(over, QRect(12, 426, 383, 49), 60), 0);  // the word line is gone
}

// Condensed into the field: its end shows, nothing runs past the field.
TEST_F(LetterShootActivity, WordLineWiderThanItsFieldIsCondensedIntoIt)
{
    FakeHost host;
    lex::MovieContent c = content(4);
    // Replaces the set with one long phrase, so the first word line shown is the wide one.
    c.data["table"] = "make up one's mind\tmake up one's m_nd 下决心\n";
    auto activity = lex::makeLetterShootActivity(c, host);
    activity->start();
    const QImage image = render(*activity);
    // The field ends at x 394.95; the hit-rate label begins at 402.25.
    EXPECT_GT(countDark(image, QRect(340, 426, 40, 49), 60), 0);
    // Covers x 396 to 400, the gap between the field and the label. The limit is 100 instead of
    // 60, so fainter overrun is caught too.
    EXPECT_EQ(countDark(image, QRect(396, 426, 5, 49), 100), 0);
}
