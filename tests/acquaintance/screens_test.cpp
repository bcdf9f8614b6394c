// The word acquaintance activity as the player runs it: records, clickable
// areas, and what the screens draw.

#include <algorithm>

#include <gtest/gtest.h>

#include "activities/acquaintance/AcquaintanceActivity.h"
#include "movie/MovieError.h"
#include "tests/acquaintance/Fixture.h"
#include "tests/acquaintance/Render.h"

namespace lex::acquaintance {
namespace {

using test::FakeHost;

// The test main maps the faces as the program does.
class Screens : public ::testing::Test { };

struct Running {
    explicit Running(int level, std::vector<int> sequence = {0}, KeptPictures* handedDown = nullptr)
        : content(test::movieContent(level)), host(std::move(sequence), handedDown), activity(content, host)
    {
        activity.start();
        activity.tick();
    }
    void click(double x, double y)
    {
        activity.mousePress({x, y});
        activity.mouseRelease({x, y});
    }
    MovieContent content;
    FakeHost host;
    AcquaintanceActivity activity;
};

TEST_F(Screens, RefusesAMovieWithoutItsRecords)
{
    // Both records are needed. Each round starts from a fresh, complete content and erases just
    // one, so neither refusal can hide the other.
    for (const char* missing : {"table", "screens"}) {
        MovieContent c = test::movieContent(1);
        c.data.erase(missing);
        FakeHost host;
        EXPECT_THROW(AcquaintanceActivity(c, host), MovieError) << missing;
    }
    MovieContent c = test::movieContent(2);
    // Here both records are present and only an added line is bad, so the text inside the record
    // has to be checked in the constructor too.
    c.data["screens"] += "\nbutton nowhere arrow left 1 2 3\n";
    FakeHost host;
    EXPECT_THROW(AcquaintanceActivity(c, host), MovieError);
}

struct HitCase {
    int level;
    const char* what;
    // An intro case first needs a click on the right arrow to get there.
    bool onIntro;  // else on the menu
    double x, y;
    Screen after;
};

TEST_F(Screens, ClickableAreas)
{
    // The two rim cases pin the radius of the menu discs between 38.5 and 40.5. The offset (30,
    // 20) is about 36 from the centre and so still inside. Labels beside these discs are not part
    // of the button.
    const HitCase cases[] = {
        {1, "left arrow disc", false, 270, 374, Screen::Word},
        {1, "just inside the rim", false, 270 - 38.5, 374, Screen::Word},
        {1, "just outside the rim", false, 270 - 40.5, 374, Screen::Menu},
        {1, "its label", false, 100, 372, Screen::Menu},
        {1, "right arrow disc", false, 458.95 + 30, 374 + 20, Screen::Intro},
        {1, "its label", false, 560, 385, Screen::Menu},
        {1, "start disc", true, 429.95, 378, Screen::Question},
        {1, "start label", true, 320, 383, Screen::Intro},
        {2, "left arrow disc", false, 280, 404, Screen::Word},
        {2, "its label", false, 120, 410, Screen::Menu},
        {2, "right arrow disc", false, 408.95, 404, Screen::Intro},
        {2, "start disc", true, 376.95, 386, Screen::Question},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.what);
        Running run(c.level);
        auto& a = run.activity;
        if (c.onIntro)
            run.click(c.level == 1 ? 458.95 : 408.95, c.level == 1 ? 374.0 : 404.0);
        // Makes sure of the starting screen. Without it, an expected Menu or Intro could come from
        // a failed first step.
        ASSERT_EQ(a.rules().screen(), c.onIntro ? Screen::Intro : Screen::Menu);
        run.click(c.x, c.y);
        EXPECT_EQ(a.rules().screen(), c.after);
    }
}

TEST_F(Screens, AClickIsAPressAndAReleaseOverTheSameButton)
{
    struct Case {
        QPointF press, release;
        Screen after;
    };
    // In the last case both points lie about 25 from the centre (270, 374), within the disc, so
    // the movement between them does not spoil the click.
    const Case cases[] = {
        {{100, 372}, {270, 374}, Screen::Menu},     // from the label onto the disc
        {{270, 374}, {100, 372}, Screen::Menu},     // off the disc before release
        {{270, 374}, {458.95, 374}, Screen::Menu},  // onto the other button
        {{250, 360}, {290, 390}, Screen::Word},     // moved within the disc
    };
    for (const Case& c : cases) {
        Running run(1);
        run.activity.mousePress({c.press.x(), c.press.y()});
        // The pointer moves before the release, as it does with a real mouse.
        run.activity.mouseMove({c.release.x(), c.release.y()});
        run.activity.mouseRelease({c.release.x(), c.release.y()});
        EXPECT_EQ(run.activity.rules().screen(), c.after) << c.press.x() << " -> " << c.release.x();
    }
}

TEST_F(Screens, ResetbtAndLetterLabelsAreClickable)
{
    // One word left in a tiny level: answer it, then try resetbt by its label.
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        MovieContent c = test::movieContent(level);
        // Five words give one question for each of the four letters and leave one for the
        // mismatched press. The glosses all differ, so the options can too.
        c.data["table"] = "one\tx\ntwo\ty\nthree\tz\nfour\tw\nfive\tv";
        // The real levels' fixed entries lie beyond five words.
        std::string screens = c.data["screens"];
        std::string kept;
        // Copies the record line by line without the "fixed" entries, whose word numbers would be
        // past the five-word table and make the record invalid.
        for (std::size_t p = 0; p < screens.size();) {
            std::size_t e = screens.find('\n', p);
            // The last line may lack a newline; it then runs to the end of the text.
            if (e == std::string::npos)
                e = screens.size();
            std::string line = screens.substr(p, e - p);
            // rfind with position 0 looks only at the start of the line, so this is a prefix test.
            if (line.rfind("fixed", 0) != 0)
                kept += line + "\n";
            p = e + 1;
        }
        c.data["screens"] = kept;
        FakeHost host;
        AcquaintanceActivity a(c, host);
        a.start();
        a.tick();
        // The first click takes the menu's right arrow to the intro, the second the start disc to
        // the first question. Both sit at different places in the two levels.
        const double rx = level == 1 ? 458.95 : 408.95, ry = level == 1 ? 374 : 404;
        a.mousePress({rx, ry});
        a.mouseRelease({rx, ry});
        const double sx = level == 1 ? 429.95 : 376.95, sy = level == 1 ? 378 : 386;
        a.mousePress({sx, sy});
        a.mouseRelease({sx, sy});
        ASSERT_EQ(a.rules().screen(), Screen::Question);
        // Letter A by the middle of its disc, then B, C, D by their letters' ink.
        const double lx = level == 1 ? 157 : 118.3;
        const double ys[4] = {level == 1 ? 204.35 : 185.3, level == 1 ? 280.0 : 268.0, level == 1 ? 352.0 : 347.0,
                              level == 1 ? 426.0 : 419.0};
        // Right or wrong does not matter here: any letter that takes the click raises the sum by
        // one.
        for (int q = 0; q < 4; ++q) {
            a.mousePress({lx, ys[q]});
            a.mouseRelease({lx, ys[q]});
            EXPECT_EQ(a.rules().score + a.rules().wrong, q + 1);
        }
        // A press on one letter released on another is no click.
        a.mousePress({lx, ys[0]});
        a.mouseRelease({lx, ys[1]});
        // Still one word left of five, so the press on A released on B counted for neither letter.
        EXPECT_EQ(a.rules().nl, 1);
        a.mousePress({lx, ys[3]});
        a.mouseRelease({lx, ys[3]});
        // The last answer also brings the reset button to life, which the rest of the test needs.
        EXPECT_EQ(a.rules().nl, 0);
        // resetbt: outside its disc, on the first glyph of its label.
        const double px = level == 1 ? 515 : 556, py = level == 1 ? 522 : 512;
        const double cx = level == 1 ? 553.35 : 588.4, cy = level == 1 ? 500.4 : 497.6;
        const double r = level == 1 ? 31.6 : 27.65;
        // Proves that the chosen point is off the disc, so the click below can only succeed
        // through the label. In level 1 the squared distance is about 1937 against a squared
        // radius of about 999.
        ASSERT_GT((px - cx) * (px - cx) + (py - cy) * (py - cy), r * r);
        a.mousePress({px, py});
        a.mouseRelease({px, py});
        EXPECT_EQ(a.rules().screen(), Screen::Menu);
    }
}

TEST_F(Screens, StudentWalksThePassAndTakesAWholeQuiz)
{
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        const test::ButtonSpots& at = test::buttonSpots(level);
        Running run(level, {5, 1, 77, 3, 12, 0, 64, 2, 30});
        const Rules& r = run.activity.rules();
        // Lets the spots of the level be passed as they are; run.click wants the two coordinates
        // apart.
        auto click = [&](StagePoint p) { run.click(p.x, p.y); };
        const int total = r.wordCount();

        click(at.enterPass);
        // Word 0 is already on screen, so total - 1 clicks reach the last word.
        for (int s = 1; s < total; ++s)
            click(at.next);
        EXPECT_EQ(r.eword, at.lastWord);
        for (int s = 1; s < total; ++s)
            click(at.previous);
        EXPECT_EQ(r.i, 0);
        for (int s = 1; s < total; ++s)
            click(at.next);
        click(at.again);
        ASSERT_EQ(r.screen(), Screen::Menu);

        click(at.enterPractice);
        click(at.start);
        ASSERT_EQ(r.screen(), Screen::Question);
        int right = 0;
        for (int q = 0; q < total; ++q) {
            // Looked up before the click, because the click replaces question and answers.
            const int correct = static_cast<int>(
                std::find(r.answer, r.answer + 4, r.chineseword[static_cast<std::size_t>(r.nnum)]) - r.answer);
            // Right on questions 0, 3, 6 and so on, otherwise the letter after the right one, D
            // going round to A. Of level 1's 60 questions 20 are right, of level 2's 105 it is 35.
            const int chosen = q % 3 == 0 ? correct : (correct + 1) % 4;
            right += chosen == correct;
            click(at.letters[chosen]);
            EXPECT_EQ(r.score + r.wrong, q + 1);
        }
        EXPECT_EQ(r.score, right);
        EXPECT_EQ(r.wrong, total - right);
        click(at.letters[0]);  // dead now
        EXPECT_EQ(r.score + r.wrong, total);
        click(at.reset);
        EXPECT_EQ(r.screen(), Screen::Menu);
        // Clips: one per word shown, one per question asked.
        EXPECT_EQ(run.host.clips.size(), static_cast<std::size_t>(3 * (total - 1) + 1 + total));
    }
}

TEST_F(Screens, ButtonsLookTheSameUnderThePointerAndPressed)
{
    Running run(1);
    // Drawn before any mouse event, as the picture the other two must equal.
    const QImage idle = test::render(run.activity);
    run.activity.mouseMove({270, 374});
    EXPECT_EQ(test::render(run.activity), idle);
    // Pressed but not released, so no click happens and the menu stays on screen for the
    // comparison.
    run.activity.mousePress({270, 374});
    EXPECT_EQ(test::render(run.activity), idle);
}

TEST_F(Screens, KeptDrawingMatchesADirectOneAfterEveryChange)
{
    // The sequence plays no part in these steps, which stay on the menu and the word screen.
    Running run(2, {3, 1});
    // Drawn into the player's area, on a plain and on a double-density device.
    auto draw = [&](qreal ratio, bool direct) {
        // The image holds ratio times as many pixels, while the device pixel ratio keeps its
        // logical size at 833 x 665. Painter coordinates are therefore the same for both
        // densities.
        QImage image(QSize(833, 665) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(QColor(0x3d, 0x76, 0xb6));
        QPainter p(&image);
        const double scale = 833 / 720.0;
        // The width decides the scale, about 1.157, which makes the stage about 636.3 high and
        // leaves a strip of about 14.3 above and below. The copied rows 16 to 647 lie inside that.
        p.translate(0, (665 - 550 * scale) / 2);
        p.scale(scale, scale);
        if (direct)
            run.activity.paintDirect(p);
        else
            run.activity.paint(p);
        p.end();
        // Inside the stage, away from its fractional top and bottom rows.
        return image.copy(QRect(QPoint(0, 16) * ratio, QSize(833, 632) * ratio));
    };
    // Step 0 is the menu, step 1 word 0, step 2 word 1. A kept drawing that outlived the change of
    // screen or word would differ from the direct one.
    for (int step = 0; step < 3; ++step) {
        if (step == 1)
            run.click(280, 404);  // word 0
        if (step == 2)
            run.click(404.95, 384);  // word 1
        // Going from one density to the other without a change of screen checks that a drawing
        // kept for one ratio is not used for the other.
        for (qreal ratio : {1.0, 2.0}) {
            const QImage kept = draw(ratio, false);
            EXPECT_EQ(kept, draw(ratio, true)) << "step " << step << " ratio " << ratio;
            EXPECT_EQ(kept, draw(ratio, false));  // and again from what was kept
        }
    }
}

// The warm-up's pictures of the screens a movie opens on serve the
// student's load of the same movie, in its window; after a click, or for
// another movie, nothing is taken over.
TEST_F(Screens, TheOpeningScreensAreHandedDownToTheNextLoadOfTheSameMovie)
{
    for (qreal ratio : {1.0, 2.0}) {
        // As the player draws it: the stage on a whole pixel, `offset` into the device.
        auto draw = [&](AcquaintanceActivity& activity, QPoint offset, bool direct) {
            QImage image(QSize(833 + offset.x(), 665 + offset.y()) * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(0x3d, 0x76, 0xb6));  // the stage's background, as the player fills it
            QPainter p(&image);
            p.translate(offset + QPoint(0, 14));
            p.scale(833 / 720.0, 833 / 720.0);
            if (direct)
                activity.paintDirect(p);
            else
                activity.paint(p);
            p.end();
            return image.copy(QRect((offset + QPoint(0, 16)) * ratio, QSize(833, 632) * ratio));
        };
        HandedDownPictures handed;
        Running warmUp(1, {0}, &handed);
        draw(warmUp.activity, {}, false);
        const qsizetype handedDown = handed.bytes();
        EXPECT_GT(handedDown, 0) << ratio;

        Running student(1, {0}, &handed);
        const QImage shown = draw(student.activity, {8, 24}, false);
        EXPECT_EQ(handed.bytes(), handedDown) << "drawn again at ratio " << ratio;
        EXPECT_EQ(shown, draw(student.activity, {8, 24}, true)) << ratio;

        student.click(280, 404);
        draw(student.activity, {8, 24}, false);
        draw(student.activity, {8, 24}, false);
        EXPECT_EQ(handed.bytes(), handedDown) << "a screen after a click, at ratio " << ratio;

        Running other(2, {0}, &handed);
        draw(other.activity, {8, 24}, false);
        EXPECT_GT(handed.bytes(), handedDown) << "another movie's, at ratio " << ratio;
    }
}

// The ink of one colour inside a region of the stage (scale 1).
QRect inkOf(const QImage& image, QRgb colour, QRect region, int tolerance = 160)
{
    // Starts as a null rectangle and grows by one pixel at a time, so it is still null when the
    // colour was not found. The region must lie within the image.
    QRect ink;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            QRgb p = image.pixel(x, y);
            // Sums the differences of the three channels, so softened glyph edges count too. The
            // background is 61 + 118 + 73 = 252 from pure blue, well above the limit of 160, and
            // is not taken for ink.
            if (std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour))
                    + std::abs(qBlue(p) - qBlue(colour))
                < tolerance)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// "adj.西班牙的;西班牙人的 n.西班牙人;西班牙语" is condensed into its field, from its left to its right edge.
TEST_F(Screens, LongGlossIsCondensedIntoItsField)
{
    Running run(2);
    run.click(280, 404);
    for (int s = 0; s < 35; ++s)
        run.click(404.95, 384);
    ASSERT_EQ(run.activity.rules().eword, "Spanish");
    const QImage image = test::render(run.activity);
    // Gloss field (153, 219.25, 541.95 x 59.75), blue text.
    const QRect ink = inkOf(image, 0x0000ff, QRect(140, 219, 580, 61));
    EXPECT_LE(ink.right(), 695);
    EXPECT_GE(ink.right(), 685);
    EXPECT_GE(ink.left(), 155);
    EXPECT_LE(ink.left(), 160);
}

TEST_F(Screens, StaticTextsStandOnTheirBaseline)
{
    struct Case {
        int level;
        int word;
        QRgb colour;
        QRect region;
        double x, baseline;
    };
    // Level 2 has a longer title on word 0 than on the words after it, hence two starting points,
    // 266 and 275.5, for the same region.
    const Case cases[] = {
        {1, 0, 0xff0000, QRect(250, 30, 300, 70), 275.5, 84.9},  // 单词识记
        {2, 0, 0xff0000, QRect(250, 30, 320, 70), 266, 84.9},    // 第2关单词识记 on word 0
        {2, 1, 0xff0000, QRect(250, 30, 320, 70), 275.5, 84.9},
        {1, 0, 0x0000ff, QRect(100, 360, 150, 45), 109.05, 395},  // 前面没了
        {2, 1, 0x0000ff, QRect(450, 360, 150, 45), 462.95, 399},  // 下一个
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.word));
        Running run(c.level);
        run.click(c.level == 1 ? 270 : 280, c.level == 1 ? 374 : 404);
        // The next button is at this spot in both levels.
        for (int s = 0; s < c.word; ++s)
            run.click(404.95, 384);
        const QRect ink = inkOf(test::render(run.activity), c.colour, c.region);
        // The edges of a null rectangle say nothing about the text, so the case ends here if no
        // ink was found.
        ASSERT_FALSE(ink.isNull());
        // Song glyphs start a little right of their origin and sit on the baseline.
        EXPECT_GE(ink.left(), c.x - 1);
        EXPECT_LE(ink.left(), c.x + 6);
        // Allows for glyphs that end a little above or below the baseline: for 84.9 the lowest ink
        // row must be from 81 to 90.
        EXPECT_GE(ink.bottom(), c.baseline - 4);
        EXPECT_LE(ink.bottom(), c.baseline + 6);
    }
}

TEST_F(Screens, StretchedTextsKeepTheirLeftEnd)
{
    // Level 1: "进入词汇练习" at 1.29 of its width, "再来一遍！" at 0.785.
    struct Case {
        bool lastWord;
        QRect region;
        double x, rightMin, rightMax;
    };
    // The right limit is start + glyphs * size * stretch: 505.55 + 6 * 25 * 1.29 = 699.05 for the
    // first text and 445.5 + 5 * 30 * 0.785 = 563.25 for the second. Stretching about the middle
    // would move the left end out of its limits.
    const Case cases[] = {
        {false, QRect(502, 360, 218, 45), 505.55, 505.55 + 6 * 25 * 1.29 - 8, 505.55 + 6 * 25 * 1.29},
        {true, QRect(441, 370, 200, 45), 445.5, 445.5 + 4.2 * 30 * 0.785, 445.5 + 5 * 30 * 0.785},
    };
    for (const Case& c : cases) {
        Running run(1);
        // The first text stands on the menu, where the run already is; the second appears on the
        // last word, 59 clicks after word 0.
        if (c.lastWord) {
            run.click(270, 374);
            for (int s = 0; s < 59; ++s)
                run.click(404.95, 384);
            ASSERT_EQ(run.activity.rules().eword, "friendship");
        }
        const QRect ink = inkOf(test::render(run.activity), 0x0000ff, c.region);
        EXPECT_GE(ink.left(), c.x - 1);
        EXPECT_LE(ink.left(), c.x + 5);
        EXPECT_GE(ink.right(), c.rightMin) << ink.right();
        EXPECT_LE(ink.right(), c.rightMax) << ink.right();
    }
}

}  // namespace
}  // namespace lex::acquaintance
