// The activities' real movies in the player: every pixel that changes lies
// in what the activity reported, still screens report nothing, and the
// control neither paints nor sets its timer while nothing can change.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>

#include "game/Unit2.h"
#include "player/FrameClock.h"
#include "player/MoviePlayer.h"
#include "player/TShockwaveFlash.h"
#include "shell/Activities.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

// The same size as the player area that the window picture test cuts out of the game window.
const QSize kArea(833, 665);

class PlayerUnderWatch {
public:
    explicit PlayerUnderWatch(const char* resource)
    {
        registerActivities(registry_);
        player_.setArea(kArea);
        player_.setChangedCallback([this](const std::vector<QRect>& parts) {
            for (const QRect& part : parts)
                reported_ += part;
            ++reports_;
        });
        player_.setMovie(fs::path(LEX_MOVIE_DIR) / (std::string(resource) + ".swf"));
        player_.play();
        shown_ = render();
        reported_ = QRegion();
    }

    // Runs `step` and checks that the report covers what changed on screen.
    template <typename Step>
    void step(Step&& run, const std::string& what)
    {
        // The test is one-sided: a changed pixel outside the report fails, while a report larger
        // than the change passes. The spinning button's test is the one that limits the size.
        run(player_);
        QImage now = render();
        bool unreported = false;
        for (int y = 0; y < now.height() && !unreported; ++y) {
            const QRgb* a = reinterpret_cast<const QRgb*>(shown_.constScanLine(y));
            const QRgb* b = reinterpret_cast<const QRgb*>(now.constScanLine(y));
            // Equal rows are passed over whole, so the region is searched only for pixels that did
            // change.
            if (std::equal(a, a + now.width(), b))
                continue;
            for (int x = 0; x < now.width() && !unreported; ++x)
                if (a[x] != b[x] && !reported_.contains(QPoint(x, y))) {
                    ADD_FAILURE() << what << ": pixel " << x << "," << y << " changed unreported";
                    // Ends both loops, so a step that goes wrong gives one failure and not one for
                    // each pixel.
                    unreported = true;
                }
        }
        // The new picture becomes the baseline even after a failure, so the next step answers only
        // for its own changes.
        shown_ = std::move(now);
        reported_ = QRegion();
    }

    // Each tick is a step of its own, so a late report cannot make up for a change one tick
    // earlier.
    void ticks(int n, const std::string& what)
    {
        for (int i = 0; i < n; ++i)
            step([](MoviePlayer& p) { p.advance(); }, what + ", tick " + std::to_string(i));
    }

    // Moves over a grid of the area, pressing and releasing at each point.
    void sweep()
    {
        // Rows at 40, 190, 340, 490 and 640 and columns at 60, 230, 400, 570 and 740 give 25
        // points. Each takes eight checked steps, five of them ticks.
        for (int y = 40; y < kArea.height(); y += 150)
            for (int x = 60; x < kArea.width(); x += 170) {
                const QPointF at(x, y);
                const std::string where = " at " + std::to_string(x) + "," + std::to_string(y);
                step([at](MoviePlayer& p) { p.mouseMove(at); }, "move" + where);
                ticks(2, "after the move" + where);
                step([at](MoviePlayer& p) { p.mousePress(at); }, "press" + where);
                step([at](MoviePlayer& p) { p.mouseRelease(at); }, "release" + where);
                ticks(3, "after the click" + where);
            }
    }

    int reports() const { return reports_; }
    const QRegion& reported() const { return reported_; }
    MoviePlayer& player() { return player_; }

private:
    QImage render()
    {
        QImage image(kArea, QImage::Format_RGB32);
        QPainter painter(&image);
        player_.render(painter, kArea);
        return image;
    }

    // The registry and the sound output must stay declared before the player: members are built in
    // this order, and the player's initializer uses both. The fixed seed 7 makes a failing run
    // repeatable.
    ActivityRegistry registry_;
    std::unique_ptr<SoundOutput> sound_ = makeSilentSoundOutput();
    MoviePlayer player_{registry_, *sound_, 7};
    QImage shown_;
    QRegion reported_;
    int reports_ = 0;
};

struct StillCase {
    const char* resource;
    int settlingTicks;  // until the screen waits
    int stillTicks;     // that then report nothing
};

class StillScreens : public testing::TestWithParam<StillCase> { };

}  // namespace

TEST_P(StillScreens, ReportNothingAndNeedNoTicks)
{
    const StillCase& c = GetParam();
    PlayerUnderWatch watch(c.resource);
    watch.ticks(c.settlingTicks, "settling");
    // Read after settling, because the count still includes the reports of loading and of the
    // settling ticks. The still ticks also go through the pixel check, so a screen that changes in
    // silence fails too.
    const int before = watch.reports();
    watch.ticks(c.stillTicks, "still");
    EXPECT_EQ(watch.reports(), before);
}

INSTANTIATE_TEST_SUITE_P(Entries, StillScreens,
                         testing::Values(StillCase{"FLASH1", 0, 30},    // the introduction picture
                                         StillCase{"FLASH2", 1, 30},    // acquaintance menu
                                         StillCase{"FLASH3", 0, 30},    // rolling-ball ready page
                                         StillCase{"FLASH5", 13, 40}),  // letter cards out, pointer still
                         [](const auto& test) { return std::string(test.param.resource); });

TEST(Repaint, WhatChangesOnScreenWasReportedThroughAWholeSweepOfEachActivity)
{
    // A new player for each movie, so nothing clicked in one sweep carries over to the next.
    for (const char* resource : {"FLASH2", "FLASH3", "FLASH4", "FLASH5"}) {
        SCOPED_TRACE(resource);
        PlayerUnderWatch watch(resource);
        watch.ticks(30, "opening");
        watch.sweep();
    }
}

TEST(Repaint, TheSpinningStartButtonRepaintsOnlyItsCorner)
{
    PlayerUnderWatch watch("FLASH3");
    // With the 550-unit stage filling the width of 833, a unit is about 1.515 pixels, which puts
    // the button some 632 pixels right of and 455 below the stage's corner.
    const QPointF button = watch.player().stageRect(kArea).topLeft() + QPointF(417.45, 300.15) * (833.0 / 550);
    watch.step([button](MoviePlayer& p) { p.mouseMove(button); }, "onto the button");
    int reportsBefore = watch.reports();
    QRegion spun;
    for (int i = 0; i < 4; ++i) {
        // Advances the player directly, since a checked step would clear the reported area before
        // it could be gathered.
        watch.player().advance();
        spun += watch.reported();
    }
    // One report for each of the four ticks: fewer means a frame without a repaint, more means a
    // frame reported in pieces.
    EXPECT_EQ(watch.reports(), reportsBefore + 4);
    // The limit is 833 x 665 / 20 = 27697 pixels, about a square of 166. The bounding rectangle is
    // measured, so small areas far apart fail as well.
    EXPECT_LT(spun.boundingRect().width() * spun.boundingRect().height(), kArea.width() * kArea.height() / 20);
}

namespace {

// The player control on a clock the test moves, its paints counted.
class ControlOnATestClock : public testing::Test, public QObject {
protected:
    void SetUp() override
    {
        registerActivities(registry);
        control = std::make_unique<TShockwaveFlash>(registry, TForm2::kShockwaveFlash1ControlData);
        control->setClock([this] { return nowMs; });
        control->setGeometry(0, 0, kArea.width(), kArea.height());
        control->installEventFilter(this);
        control->show();
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Returning false lets the event go on to the control, which paints as usual while being
        // counted.
        paints += e->type() == QEvent::Paint;
        return false;
    }
    void play(const char* resource)
    {
        control->setMovie((fs::path(LEX_MOVIE_DIR) / (std::string(resource) + ".swf")).wstring());
        control->Play();
        settle();
    }
    // Lets the paints asked for reach the screen, then counts afresh.
    void settle()
    {
        // Events come first: with the two lines swapped, the paint that loading asked for would be
        // counted against the test.
        QCoreApplication::processEvents();
        paints = 0;
    }
    // `frames` frame times pass; the timer fires at each, whether set or not.
    void runFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // Time moves before the wake, so each wake finds one frame due. Events run in every
            // round because Qt merges waiting updates, and several frames could otherwise count as
            // one paint.
            nowMs += FrameClock::kFrameMs;
            control->wake();
            QCoreApplication::processEvents();
        }
    }
    void move(QPointF stagePoint, double stageWidth)
    {
        QRectF stage = control->player().stageRect(kArea);
        // Turns stage units into control pixels. The event is then sent, not posted, so the
        // control has handled it when this returns.
        QPointF at = stage.topLeft() + stagePoint * (stage.width() / stageWidth);
        QMouseEvent e(QEvent::MouseMove, at, control->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control.get(), &e);
    }

    ActivityRegistry registry;
    std::unique_ptr<TShockwaveFlash> control;
    double nowMs = 0;
    int paints = 0;
};

}  // namespace

TEST_F(ControlOnATestClock, TheIntroductionSetsNoTimerAndPaintsNothingMore)
{
    play("FLASH1");
    EXPECT_FALSE(control->timerSet());
    // Ten seconds at 12 frames a second, the 120 frames expected once the pointer moves.
    nowMs += 10000;
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(control->player().framesPlayed(), 0);  // nothing woke the clock
    move(QPointF(10, 10), 801);                      // input finds it at its frame
    EXPECT_EQ(control->player().framesPlayed(), 120);
    // No settling after the move, so a paint caused by catching up 120 frames would be counted
    // here too.
    runFrames(24);
    EXPECT_EQ(paints, 0);
}

TEST_F(ControlOnATestClock, TheAcquaintanceMenuWaitsForAClickWithNoTimer)
{
    play("FLASH2");
    EXPECT_TRUE(control->timerSet());  // the opening frame
    runFrames(1);
    EXPECT_FALSE(control->timerSet());
    settle();
    // Ten seconds of forced wakes: even a timer firing by mistake must not make the waiting menu
    // paint.
    runFrames(120);
    EXPECT_EQ(paints, 0);
}

TEST_F(ControlOnATestClock, TheReadyPageWakesOnlyWhileItsButtonSpins)
{
    play("FLASH3");
    EXPECT_FALSE(control->timerSet());
    runFrames(60);
    EXPECT_EQ(paints, 0);
    move(QPointF(417.45, 300.15), 550);  // onto the start button
    EXPECT_TRUE(control->timerSet());
    // Drops the paint of the pointer's arrival, leaving one paint for each of the 12 spinning
    // frames.
    settle();
    runFrames(12);
    EXPECT_EQ(paints, 12);
    move(QPointF(100, 100), 550);
    runFrames(1);
    EXPECT_FALSE(control->timerSet());
    // 60 frames waiting, 12 spinning and 1 after leaving. The moves add none, as the clock stands
    // still during them.
    EXPECT_EQ(control->player().framesPlayed(), 73);
}

namespace {

// The device pixels a widget of pixel ratio `ratio` repaints for `area`:
// each rectangle's corners scaled and rounded, as the window's paint does.
QRegion devicePixels(const QRegion& area, qreal ratio)
{
    QRegion pixels;
    for (const QRect& r : area) {
        const QPoint from = (QPointF(r.topLeft()) * ratio).toPoint();
        const QPoint to = (QPointF(r.left() + r.width(), r.top() + r.height()) * ratio).toPoint();
        pixels += QRect(from, QSize(to.x() - from.x(), to.y() - from.y()));
    }
    return pixels;
}

struct PartCase {
    qreal ratio;
    QSize area;  // the player's, as the game window lays it out on the screen
};

class PartlyRepainted : public testing::TestWithParam<PartCase> {
protected:
    QImage blank() const
    {
        const auto [ratio, area] = GetParam();
        QImage image(QSizeF(area.width() * ratio, area.height() * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        return image;
    }
    // Paints only `parts` of `image`, as the window's paint of the player does.
    void paint(QImage& image, const std::vector<QRect>& parts)
    {
        QRegion area;
        for (const QRect& part : parts)
            area += part;
        image.paintEngine()->setSystemClip(devicePixels(area, GetParam().ratio));
        QPainter painter(&image);
        player.renderParts(painter, GetParam().area, parts);
        painter.end();
        image.paintEngine()->setSystemClip(QRegion());
    }

    ActivityRegistry registry;
    std::unique_ptr<SoundOutput> sound = makeSilentSoundOutput();
    MoviePlayer player{registry, *sound, 11};
};

}  // namespace

// A recorded play of the match (开始 at frame 20), the pointer moving over
// the stage at every frame and pressing now and then: each frame painted
// only where the movie reported a change is, pixel for pixel, the frame
// painted whole.
TEST_P(PartlyRepainted, EachFrameIsTheWholeFrame)
{
    const auto [ratio, area] = GetParam();
    registerActivities(registry);
    player.setArea(area);
    std::vector<QRect> reported;
    player.setChangedCallback(
        [&reported](const std::vector<QRect>& parts) { reported.insert(reported.end(), parts.begin(), parts.end()); });
    player.setMovie(fs::path(LEX_MOVIE_DIR) / "FLASH3.swf");
    player.play();
    const QRectF stage = player.stageRect(area);
    auto onStage = [&stage](double x, double y) { return stage.topLeft() + QPointF(x, y) * (stage.width() / 550); };
    const std::vector<QRect> everything{QRect(QPoint(0, 0), area)};
    // Painted box by box as reported, and in the window's few rectangles.
    QImage shown = blank(), shownInFew = blank();
    paint(shown, everything);
    paint(shownInFew, everything);
    reported.clear();
    int partial = 0;
    for (int frame = 1; frame <= 240; ++frame) {
        player.advance();
        // A steady sweep over the stage, across the clouds.
        const QPointF at = onStage(20 + (frame * 19) % 510, 30 + (frame * 11) % 370);
        if (frame == 20) {
            const QPointF start = onStage(417.45, 300.15);
            player.mouseMove(start);
            player.mousePress(start);
            player.mouseRelease(start);
        } else if (frame % 37 == 0) {
            player.mouseMove(at);
            player.mousePress(at);
        } else {
            player.mouseMove(at);
            if (frame % 37 == 2)
                player.mouseRelease(at);
        }
        partial += !reported.empty() && reported != everything;
        paint(shownInFew, fewParts(reported, 6));
        paint(shown, std::exchange(reported, {}));
        QImage whole = blank();
        paint(whole, everything);
        for (const QImage* painted : {&shown, &shownInFew})
            if (*painted != whole) {
                QRect box;
                for (int y = 0; y < whole.height(); ++y)
                    for (int x = 0; x < whole.width(); ++x)
                        if (painted->pixel(x, y) != whole.pixel(x, y))
                            box |= QRect(x, y, 1, 1);
                FAIL() << "frame " << frame << (painted == &shown ? ", box by box" : ", in few rectangles")
                       << ": differs from the whole frame in device pixels " << box.x() << "," << box.y() << " "
                       << box.width() << " x " << box.height();
            }
    }
    // Most frames were painted in part: the comparison saw partial paints.
    EXPECT_GT(partial, 120);
}

// The player's area on a screen the game window fits as designed, and on
// an 800 x 600 one, where it is laid out smaller.
INSTANTIATE_TEST_SUITE_P(Screens, PartlyRepainted,
                         testing::Values(PartCase{1, kArea}, PartCase{1.5, kArea}, PartCase{2, kArea},
                                         PartCase{1, QSize(640, 511)}, PartCase{1.5, QSize(640, 511)}),
                         [](const auto& test) {
                             return "ratio_" + std::to_string(int(test.param.ratio * 10)) + "_area_"
                                 + std::to_string(test.param.area.width());
                         });
