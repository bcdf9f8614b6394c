// The whole game window, rendered as it is shown: its player area must hold
// exactly what the stage runner draws for the same movie, frame, seed and
// pointer.  Run once as is and once with QT_SCALE_FACTOR=2; at ratio 2 the
// window, halved, must also show what the stage runner draws at ratio 1.
#include <algorithm>
#include <filesystem>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "game/MovieTable.h"
#include "game/Unit2.h"
#include "platform/ErrorDisplay.h"
#include "platform/ProgramFolder.h"
#include "platform/Resources.h"
#include "platform/SafeFile.h"
#include "player/SoundOutput.h"
#include "shell/Activities.h"
#include "shell/Unit1.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kSeed = 7;

// What the student does in one activity, and the frames to look at.
struct Step {
    enum Kind { Move, Press, Release, Click } kind;
    int frame;
    QPointF at;  // stage pixels
};
struct Session {
    int entry;
    std::vector<Step> steps;
    std::vector<int> looks;
};
const QRect kPlayerArea(8, 24, 833, 665);

class WindowPictureOf : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("lexpicture-" + std::to_string(QCoreApplication::applicationPid()));
        fs::create_directories(folder);
        setProgramFolderForTesting(folder);
        setErrorSinkForTesting([this](const QString& text) { errors << text; });
        registerActivities(registry);
        form1 = std::make_unique<TForm1>(windowFrames);
        form2 = new TForm2(form1.get(), registry, windowFrames);
        form1->setGameWindow(form2);
        form1->show();
        form1->BitBtn1Click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form2));
        // The pointer rests off the player until a test moves it there.
        QCursor::setPos(form2->mapToGlobal(QPoint(1000, 700)));
    }
    void TearDown() override
    {
        form1.reset();
        setErrorSinkForTesting(nullptr);
        setProgramFolderForTesting({});
        fs::remove_all(folder);
    }

    MoviePlayer& shown() { return form2->ShockwaveFlash1->player(); }

    // The stage runner's player with the chooser entry's movie, and the
    // shown player set to the same seed and clock.
    MoviePlayer& startRunner(int entry)
    {
        const MovieRow* row = movieForChooserEntry(entry);
        EXPECT_NE(row, nullptr);
        runner_ = std::make_unique<MoviePlayer>(registry, *silent_, kSeed);
        MoviePlayer& runner = *runner_;
        runner.setArea(kPlayerArea.size());
        runner.setClock([&runner] { return runner.framesPlayed() * 1000 / 12; });
        const fs::path file = folder / "runner.swf";
        writeWholeFile(file, findResource("SWF", row->resource));
        runner.setMovie(file);
        runner.play();
        shown().reseed(kSeed);
        shown().setClock([this] { return shown().framesPlayed() * 1000 / 12; });
        return runner;
    }

    // The player area of the whole window, in device pixels.
    QImage windowPlayerArea()
    {
        QImage whole = form2->grab().toImage();
        const qreal ratio = whole.devicePixelRatio();
        QRect area(kPlayerArea.topLeft() * ratio, kPlayerArea.size() * ratio);
        return whole.copy(area).convertToFormat(QImage::Format_RGB32);
    }

    // What the stage runner draws: its own player, painted into a bare image.
    static QImage stageRunnerPicture(MoviePlayer& player, qreal ratio)
    {
        QImage image(kPlayerArea.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        player.render(painter, kPlayerArea.size());
        painter.end();
        image.setDevicePixelRatio(1);
        return image;
    }

    void checkHalved(const Session& session);

    fs::path folder;
    std::unique_ptr<SoundOutput> silent_ = makeSilentSoundOutput();
    std::unique_ptr<MoviePlayer> runner_;
    ActivityRegistry registry;
    WindowFrames windowFrames;
    std::unique_ptr<TForm1> form1;
    TForm2* form2 = nullptr;
    QStringList errors;
};

// The first pixel where two pictures differ, or "" when they are the same.
std::string firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first at (" + std::to_string(x) + ", " + std::to_string(y)
                    + "): " + QColor(a.pixel(x, y)).name().toStdString() + " shown, "
                    + QColor(b.pixel(x, y)).name().toStdString() + " drawn";
    return "";
}

class WindowPicture : public WindowPictureOf, public testing::WithParamInterface<int> { };

Session acquaintance(int entry, QPointF enterPass, QPointF next, QPointF enterPractice, QPointF start, QPointF letter)
{
    return {entry,
            {{Step::Click, 3, enterPass},
             {Step::Click, 5, next},
             {Step::Click, 7, next},
             {Step::Move, 9, {300, 300}},
             {Step::Click, 12, enterPractice},
             {Step::Click, 14, start},
             {Step::Click, 16, letter},
             {Step::Click, 18, letter}},
            {1, 2, 4, 6, 8, 10, 13, 15, 17, 19}};
}

Session letterShooting(int entry)
{
    return {entry,
            {{Step::Move, 10, {300, 200}},
             {Step::Click, 20, {200, 300}},
             {Step::Click, 40, {400, 250}},
             {Step::Move, 60, {100, 100}},
             {Step::Click, 80, {300, 350}}},
            {1, 11, 21, 22, 41, 42, 61, 81, 82, 99}};
}

// The match: its ready page with the start button under the pointer, the
// doors pressed in and out of their answer windows, the last seconds'
// countdown, and the result board with each button under the pointer.
const Session kMatch{1,
                     {{Step::Move, 3, {417, 300}},
                      {Step::Click, 8, {417, 300}},
                      {Step::Move, 20, {252, 129}},
                      {Step::Click, 30, {252, 129.3}},
                      {Step::Press, 31, {434.3, 163.7}},
                      {Step::Release, 45, {434.3, 163.7}},
                      {Step::Click, 60, {329.35, 237.7}},
                      {Step::Click, 88, {198.35, 269.7}},
                      {Step::Move, 6020, {412.85, 259.8}},
                      {Step::Move, 6030, {417.55, 153.35}}},
                     {1, 4, 9, 20, 25, 31, 33, 46, 62, 90, 150, 5950, 5995, 6005, 6015, 6021, 6025, 6031}};

std::vector<Session> sessions()
{
    std::vector<Session> all{
        acquaintance(0, {270, 374}, {404.95, 384}, {458.95, 374}, {429.95, 378}, {157, 204.35}),
        kMatch,
        acquaintance(2, {280, 404}, {404.95, 384}, {408.95, 404}, {376.95, 386}, {118.3, 185.3}),
    };
    for (int entry = 3; entry <= 7; ++entry)
        all.push_back(letterShooting(entry));
    for (int entry = 8; entry <= 15; ++entry)
        all.push_back({entry, {}, {1, 2}});
    return all;
}

// Each 2 x 2 block of device pixels as one.
QImage halved(const QImage& image)
{
    QImage half(image.size() / 2, QImage::Format_RGB32);
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x) {
            int sum[3] = {};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb c = image.pixel(2 * x + dx, 2 * y + dy);
                    sum[0] += qRed(c);
                    sum[1] += qGreen(c);
                    sum[2] += qBlue(c);
                }
            half.setPixel(x, y, qRgb((sum[0] + 2) / 4, (sum[1] + 2) / 4, (sum[2] + 2) / 4));
        }
    return half;
}

// Each pixel as the mean of the 3 x 3 around it: a stroke drawn one pixel
// wide and black at ratio 1 and two pixels wide and grey at ratio 2,
// halved, then look alike.
QImage softened(const QImage& image)
{
    QImage soft(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            int sum[3] = {}, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int u = x + dx, v = y + dy;
                    if (u < 0 || v < 0 || u >= image.width() || v >= image.height())
                        continue;
                    const QRgb c = image.pixel(u, v);
                    sum[0] += qRed(c);
                    sum[1] += qGreen(c);
                    sum[2] += qBlue(c);
                    ++n;
                }
            soft.setPixel(x, y, qRgb(sum[0] / n, sum[1] / n, sum[2] / n));
        }
    return soft;
}

// How far each pixel of `a` is from the nearest colour within one pixel of
// it in `b` (the three channels summed): text hinted to whole pixels at
// ratio 1 lands up to a pixel off its place at ratio 2, and no further.
std::vector<int> nearestDistances(const QImage& a, const QImage& b)
{
    std::vector<int> distance(std::size_t(a.width()) * a.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            int nearest = 3 * 255;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int u = std::clamp(x + dx, 0, b.width() - 1), v = std::clamp(y + dy, 0, b.height() - 1);
                    const QRgb q = b.pixel(u, v);
                    nearest = std::min(nearest,
                                       std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                                           + std::abs(qBlue(p) - qBlue(q)));
                }
            distance[std::size_t(y) * a.width() + x] = nearest;
        }
    return distance;
}

// The block of kBlock x kBlock pixels where two pictures differ most, each
// way: its corner and the mean distance of its pixels, per channel.
constexpr int kBlock = 8;
// Every screen's worst block measures under 23 as drawn (text and edges
// rendered at two scales); a picture at twice its size or twice as far
// measures over 170.
constexpr double kMostBlockDifference = 40;
struct BlockDifference {
    QPoint at;
    double mean = 0;
};
BlockDifference worstBlock(const QImage& a, const QImage& b)
{
    const QImage softA = softened(a), softB = softened(b);
    const std::vector<int> there = nearestDistances(softA, softB), back = nearestDistances(softB, softA);
    BlockDifference worst;
    for (int by = 0; by + kBlock <= a.height(); by += kBlock / 2)
        for (int bx = 0; bx + kBlock <= a.width(); bx += kBlock / 2) {
            int sum = 0;
            for (int y = by; y < by + kBlock; ++y)
                for (int x = bx; x < bx + kBlock; ++x) {
                    const std::size_t i = std::size_t(y) * a.width() + x;
                    sum += std::max(there[i], back[i]);
                }
            const double mean = sum / (3.0 * kBlock * kBlock);
            if (mean > worst.mean)
                worst = {{bx, by}, mean};
        }
    return worst;
}

}  // namespace

TEST_P(WindowPicture, PlayerAreaIsWhatTheStageRunnerDraws)
{
    const int entry = GetParam();
    MoviePlayer& runner = startRunner(entry);
    // Through the chooser, as the student picks it.
    form2->ComboBox1->setCurrentIndex(entry);
    emit form2->ComboBox1->activated(entry);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();

    const qreal ratio = form2->devicePixelRatioF();
    // The first frame, then frames with the pointer resting over the stage.
    const QPoint pointer(300, 420);
    for (int frame = 1; frame <= 40; ++frame) {
        if (frame > 1) {
            shown().advance();
            runner.advance();
        }
        if (frame == 20) {
            QMouseEvent move(QEvent::MouseMove, pointer, form2->ShockwaveFlash1->mapToGlobal(pointer), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(form2->ShockwaveFlash1, &move);
            runner.mouseMove(pointer);
        }
        if (frame == 1 || frame == 20 || frame == 40) {
            EXPECT_EQ(firstDifference(windowPlayerArea(), stageRunnerPicture(runner, ratio)), "")
                << "entry " << entry << ", frame " << frame << ", device pixel ratio " << ratio;
        }
    }
}

TEST_F(WindowPictureOf, LetterShootingSightIsAtTheRestingPointerFromTheFirstTickAfterAKeyboardLoad)
{
    const int entry = 3;
    MoviePlayer& runner = startRunner(entry);
    const QPoint pointer(140, 90);  // over the sky, away from the cards
    QCursor::setPos(form2->ShockwaveFlash1->mapToGlobal(pointer));
    runner.mouseMove(pointer);

    form2->ComboBox1->setFocus();
    form2->ComboBox1->setCurrentIndex(entry - 1);
    shown().reseed(kSeed);
    QTest::keyClick(form2->ComboBox1, Qt::Key_Down);
    ASSERT_EQ(form2->ComboBox1->currentIndex(), entry);
    shown().advance();
    runner.advance();
    EXPECT_EQ(firstDifference(windowPlayerArea(), stageRunnerPicture(runner, form2->devicePixelRatioF())), "");
    EXPECT_TRUE(shown().systemPointerHidden());
}

// At ratio 2 the window, halved, shows what ratio 1 shows: a picture drawn
// at twice its size or twice as far, a button answering where it is not
// drawn, or a band left from another movie all stand out as whole blocks.
// While the ready page shows, the match draws its play screen's pictures
// ahead; 开始 then opens on exactly what the stage runner draws without them.
TEST_F(WindowPictureOf, TheMatchOpensOnThePlayScreenItDrewAheadAsTheStageRunnerDrawsIt)
{
    const int entry = 1;
    // The window's own clock stands still: its frames are the test's to run.
    form2->ShockwaveFlash1->setClock([] { return 0.0; });
    MoviePlayer& runner = startRunner(entry);
    form2->ComboBox1->setCurrentIndex(entry);
    emit form2->ComboBox1->activated(entry);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
    const qreal ratio = form2->devicePixelRatioF();
    EXPECT_EQ(firstDifference(windowPlayerArea(), stageRunnerPicture(runner, ratio)), "") << "the ready page";
    ASSERT_TRUE(shown().paintsAhead());
    form2->ShockwaveFlash1->repaint();
    QCoreApplication::processEvents();  // the program waits for the student
    EXPECT_FALSE(shown().paintsAhead()) << "nothing was drawn ahead";

    const QRectF stage = runner.stageRect(kPlayerArea.size());
    const QPointF start = stage.topLeft() + QPointF(417.45, 300.15) * (stage.width() / runner.content()->stageWidth);
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const bool press = type == QEvent::MouseButtonPress;
        QMouseEvent event(type, start, form2->ShockwaveFlash1->mapToGlobal(start),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form2->ShockwaveFlash1, &event);
    }
    runner.mouseMove(start);
    runner.mousePress(start);
    runner.mouseRelease(start);
    for (int frame = 1; frame <= 24; ++frame) {
        if (frame == 1 || frame % 6 == 0) {
            EXPECT_EQ(firstDifference(windowPlayerArea(), stageRunnerPicture(runner, ratio)), "")
                << "play frame " << frame << ", device pixel ratio " << ratio;
        }
        shown().advance();
        runner.advance();
    }
}

TEST_F(WindowPictureOf, EveryScreenAtRatioTwoHalvedIsTheStageRunnersPictureAtRatioOne)
{
    if (form2->devicePixelRatioF() != 2)
        GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2";
    for (const Session& session : sessions())
        checkHalved(session);
}

// Plays the session in the window and in the stage runner, and compares
// the window at its ratio, halved, with the stage runner's ratio-1 picture.
void WindowPictureOf::checkHalved(const Session& session)
{
    // The window's own clock stands still: its frames are the test's to run.
    form2->ShockwaveFlash1->setClock([] { return 0.0; });
    // The movie before leaves its picture where this one fails to draw.
    form2->ComboBox1->setCurrentIndex(session.entry == 8 ? 9 : 8);
    emit form2->ComboBox1->activated(form2->ComboBox1->currentIndex());
    shown().advance();
    windowPlayerArea();
    MoviePlayer& runner = startRunner(session.entry);
    form2->ComboBox1->setCurrentIndex(session.entry);
    emit form2->ComboBox1->activated(session.entry);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();

    const QSize area = kPlayerArea.size();
    const QRectF stage = runner.stageRect(area);
    const double scale = stage.width() / runner.content()->stageWidth;
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, form2->ShockwaveFlash1->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(form2->ShockwaveFlash1, &event);
    };
    const int last = session.looks.back();
    auto step = session.steps.begin();
    auto look = session.looks.begin();
    for (int frame = 1; frame <= last; ++frame) {
        if (frame > 1) {
            shown().advance();
            runner.advance();
        }
        for (; step != session.steps.end() && step->frame == frame; ++step) {
            const QPointF at = stage.topLeft() + step->at * scale;
            send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
            runner.mouseMove(at);
            if (step->kind == Step::Press || step->kind == Step::Click) {
                send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
                runner.mousePress(at);
            }
            if (step->kind == Step::Release || step->kind == Step::Click) {
                send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
                runner.mouseRelease(at);
            }
        }
        if (look != session.looks.end() && *look == frame) {
            ++look;
            const BlockDifference worst = worstBlock(halved(windowPlayerArea()), stageRunnerPicture(runner, 1));
            EXPECT_LE(worst.mean, kMostBlockDifference)
                << "entry " << session.entry << ", frame " << frame << ": the block at (" << worst.at.x() << ", "
                << worst.at.y() << ") of the player area";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, WindowPicture, testing::Range(0, 16));
