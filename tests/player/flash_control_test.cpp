// The player control on its own: its frame timer against a clock the test
// sets, its context menu, and the stage at its own size when "show all" is off.
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "player/ControlData.h"
#include "player/TShockwaveFlash.h"
#include "tests/player/TestMovies.h"
#include "toolkit/Activity.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

constexpr double kFrameMs = 1000.0 / 12.0;
constexpr int kStageWidth = 400, kStageHeight = 300;

// Fills the whole stage with red, over the movie's blue background.
class StageFill : public Activity {
public:
    void start() override { }
    void tick() override { }
    void mousePress(StagePoint) override { }
    void mouseRelease(StagePoint) override { }
    void paint(QPainter& painter) const override { painter.fillRect(QRectF(0, 0, kStageWidth, kStageHeight), Qt::red); }
};

class FlashControlTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("lexcontrol-" + std::to_string(QCoreApplication::applicationPid()));
        fs::create_directories(dir_);
        registry_.add("fill", [](const MovieContent&, ActivityHost&) { return std::make_unique<StageFill>(); });
        movie_ =
            test::writeFile(dir_ / "test.swf", test::activityMovie("fill", kStageWidth, kStageHeight, 1, 0x0000ff));
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The control with the stored settings, one value changed.
    std::unique_ptr<TShockwaveFlash> control(const std::string& name = {}, const std::u16string& value = {})
    {
        ControlData settings = defaultControlData();
        for (ControlValue& v : settings.values)
            if (v.name == name)
                v.text = value;
        auto c = std::make_unique<TShockwaveFlash>(registry_, writeControlData(settings));
        c->resize(833, 665);
        return c;
    }
    void load(TShockwaveFlash& c)
    {
        c.setMovie(movie_.wstring());
        c.Play();
    }

    fs::path dir_, movie_;
    ActivityRegistry registry_;
};

// Processes events until `done` or two seconds have passed.
bool processEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

struct LateTimer {
    const char* name;
    double lateByFrames;  // how far the clock has run when the timer first fires
    int framesRun;
};

class TimerCatchUp : public FlashControlTest, public testing::WithParamInterface<LateTimer> { };

// A timer that fires late runs the frames it missed, at most six at once;
// further behind than that, it counts afresh from now instead of racing.
TEST_P(TimerCatchUp, RunsTheFramesItMissed)
{
    const LateTimer t = GetParam();
    double now = 0;
    auto c = control();
    c->setClock([&] { return now; });
    load(*c);
    now = (1 + t.lateByFrames) * kFrameMs;
    ASSERT_TRUE(processEventsUntil([&] { return c->player().framesPlayed() > 0; }));
    EXPECT_EQ(c->player().framesPlayed(), t.framesRun);
    // The next frame is due one frame after the last one run, or after now when it gave up.
    const std::int64_t before = c->player().framesPlayed();
    now += kFrameMs - 1;
    QTest::qWait(150);
    EXPECT_EQ(c->player().framesPlayed(), before) << "a frame ran early";
    now += 1.5;
    ASSERT_TRUE(processEventsUntil([&] { return c->player().framesPlayed() > before; }));
    EXPECT_EQ(c->player().framesPlayed(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TimerCatchUp,
                         testing::Values(LateTimer{"OnTime", 0, 1}, LateTimer{"ThreeFramesLate", 3, 4},
                                         LateTimer{"FiveFramesLate", 5, 6}, LateTimer{"FarBehind", 40, 6}),
                         [](const auto& test) { return std::string(test.param.name); });

QRgb pixel(TShockwaveFlash& c, int x, int y)
{
    return c.grab().toImage().pixel(x, y);
}

// With "show all" the stage fills the area's width; without, it keeps its
// own size in the middle, the background around it.
TEST_F(FlashControlTest, ShowAllOffDrawsTheStageAtItsOwnSize)
{
    struct Case {
        std::u16string scale;
        QRgb atTopLeft, atCentre, beyondStageCorner;
    } cases[] = {{u"ShowAll", qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(255, 0, 0)},
                 {u"NoScale", qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(0, 0, 255)}};
    for (const Case& k : cases) {
        auto c = control("Scale", k.scale);
        load(*c);
        EXPECT_EQ(c->player().showAll(), k.scale == u"ShowAll");
        // 833 x 665 around a 400 x 300 stage: unscaled it spans 216..616 x 182..482.
        EXPECT_EQ(pixel(*c, 50, 60), k.atTopLeft);
        EXPECT_EQ(pixel(*c, 416, 332), k.atCentre);
        EXPECT_EQ(pixel(*c, 630, 500), k.beyondStageCorner);
    }
}

struct MenuSeen {
    bool shown = false;
    QStringList entries;
    QList<bool> checked;
};

// Right-clicks the control; while its menu is open, notes what it offers
// and chooses the entry `choose` (none when empty).
MenuSeen rightClick(TShockwaveFlash& c, const QString& choose)
{
    MenuSeen seen;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen.shown = true;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            seen.entries << a->text();
            seen.checked << a->isChecked();
            if (a->text() == choose)
                chosen = a;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100), c.mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(&c, &event);
    QApplication::processEvents();
    return seen;
}

TEST_F(FlashControlTest, ContextMenuTogglesQualityAndShowAll)
{
    auto c = control();
    load(*c);
    MenuSeen seen = rightClick(*c, QStringLiteral("显示全部"));
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.entries, (QStringList{QStringLiteral("高画质"), QStringLiteral("显示全部")}));
    EXPECT_EQ(seen.checked, (QList<bool>{true, true}));
    EXPECT_FALSE(c->player().showAll());
    EXPECT_EQ(pixel(*c, 50, 60), qRgb(0, 0, 255));  // the stage now at its own size

    seen = rightClick(*c, QStringLiteral("高画质"));
    EXPECT_EQ(seen.checked, (QList<bool>{true, false}));
    EXPECT_FALSE(c->highQuality());

    seen = rightClick(*c, QString());
    EXPECT_EQ(seen.checked, (QList<bool>{false, false}));
    EXPECT_FALSE(c->highQuality());
    EXPECT_FALSE(c->player().showAll());
}

TEST_F(FlashControlTest, NoContextMenuWhenTheSettingsTurnItOff)
{
    auto c = control("Menu", u"0");
    load(*c);
    EXPECT_FALSE(rightClick(*c, QStringLiteral("显示全部")).shown);
    EXPECT_TRUE(c->player().showAll());
}

}  // namespace
