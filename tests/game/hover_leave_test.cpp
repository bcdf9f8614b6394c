// The player control with the real movies: a hover look lasts only while
// the pointer is over its button.  Leaving the player, moving off the stage
// or hiding the window each brings back the look at rest.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "game/Unit2.h"
#include "player/FrameClock.h"
#include "player/MoviePlayer.h"
#include "player/TShockwaveFlash.h"
#include "shell/Activities.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

const QSize kArea(833, 665);

class HoverLeave : public testing::Test {
public:
    void SetUp() override
    {
        registerActivities(registry);
        control = std::make_unique<TShockwaveFlash>(registry, TForm2::kShockwaveFlash1ControlData);
        control->setClock([this] { return nowMs; });
        control->player().setClock([this] { return std::int64_t(nowMs); });
        control->setGeometry(0, 0, kArea.width(), kArea.height());
        control->show();
    }
    void play(const char* resource, double width)
    {
        stageWidth = width;
        control->setMovie((fs::path(LEX_MOVIE_DIR) / (std::string(resource) + ".swf")).wstring());
        control->Play();
        frames(2);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            nowMs += FrameClock::kFrameMs;
            control->wake();
        }
        QCoreApplication::processEvents();
    }
    QPointF onArea(QPointF stagePoint) const
    {
        const QRectF stage = control->player().stageRect(kArea);
        return stage.topLeft() + stagePoint * (stage.width() / stageWidth);
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::NoButton)
    {
        QMouseEvent e(type, at, control->mapToGlobal(at), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control.get(), &e);
    }
    void moveTo(QPointF stagePoint) { mouse(QEvent::MouseMove, onArea(stagePoint)); }
    void click(QPointF stagePoint)
    {
        moveTo(stagePoint);
        mouse(QEvent::MouseButtonPress, onArea(stagePoint), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, onArea(stagePoint), Qt::LeftButton);
    }
    QImage picture() const { return control->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Pixels within 30 of `colour` in each channel, inside a stage box.
    int count(const QImage& image, QRectF stageBox, QRgb colour) const
    {
        const QRect box = QRectF(onArea(stageBox.topLeft()), onArea(stageBox.bottomRight())).toAlignedRect();
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb c = image.pixel(x, y);
                n += std::abs(qRed(c) - qRed(colour)) < 30 && std::abs(qGreen(c) - qGreen(colour)) < 30
                    && std::abs(qBlue(c) - qBlue(colour)) < 30;
            }
        return n;
    }

    ActivityRegistry registry;
    std::unique_ptr<TShockwaveFlash> control;
    double nowMs = 0;
    double stageWidth = 550;
};

// The three ways the pointer stops being over the stage.
const struct Leaving {
    const char* what;
    std::function<void(HoverLeave&)> leave;
} kLeavings[] = {
    {"out of the player",
     [](HoverLeave& t) {
         QEvent e(QEvent::Leave);
         QCoreApplication::sendEvent(t.control.get(), &e);
     }},
    {"into the strip above the stage", [](HoverLeave& t) { t.mouse(QEvent::MouseMove, QPointF(400, 4)); }},
    {"with the window hidden",
     [](HoverLeave& t) {
         t.control->hide();
         t.control->show();
     }},
};

// The match's hover looks: the start button's yellow disc and green 开始,
// the cloud's cyan ring, 我要离开's green label, 再玩一次's yellow disc.
TEST_F(HoverLeave, TheMatchsButtonsAndCloudsLookAtRestOnceThePointerLeaves)
{
    const QRectF startButton(QPointF(382.3, 275.4), QPointF(452.6, 344.5));
    const QPointF start(417.45, 300.15);
    for (const Leaving& l : kLeavings) {
        SCOPED_TRACE(l.what);
        play("FLASH3", 550);
        const QImage rest = picture();
        moveTo(start);
        frames(3);
        EXPECT_GT(count(picture(), startButton, 0xffcc00), 200) << "no yellow disc under the pointer";
        EXPECT_GT(count(picture(), startButton, 0x00ff00), 20) << "开始 is not green under the pointer";
        l.leave(*this);
        frames(3);
        EXPECT_EQ(picture(), rest) << "the ready page keeps a hover look";

        click(start);
        frames(2);
        const QPointF cloud(255 - 1.45, 163 - 33.5);  // door1's cloud, its ring 113 px across
        const QRectF ring(cloud - QPointF(60, 60), cloud + QPointF(60, 60));
        const int ringAtRest = count(picture(), ring, 0x33cccc);
        moveTo(cloud);
        frames(1);
        EXPECT_GT(count(picture(), ring, 0x33cccc), ringAtRest + 300) << "no ring under the pointer";
        l.leave(*this);
        frames(1);
        EXPECT_EQ(count(picture(), ring, 0x33cccc), ringAtRest) << "the cloud keeps its ring";

        // 500 s later, the result screen.
        for (int i = 0; i < 6020 / 6; ++i)
            frames(6);
        const QPointF figure(406.85, 152.75);
        const QRectF label(QPointF(377.15, 180.95), QPointF(448.95, 196.1));
        EXPECT_EQ(count(picture(), label, 0x00ff00), 0);
        moveTo(figure);
        frames(1);
        EXPECT_GT(count(picture(), label, 0x00ff00), 20) << "我要离开 is not green under the pointer";
        l.leave(*this);
        frames(1);
        EXPECT_EQ(count(picture(), label, 0x00ff00), 0) << "我要离开 stays green";
        const QPointF replay(412.85, 259.8);
        const QRectF disc(replay - QPointF(20, 20), replay + QPointF(20, 20));
        moveTo(replay);
        frames(1);
        EXPECT_GT(count(picture(), disc, 0xffcc00), 200) << "再玩一次 shows no yellow disc under the pointer";
        l.leave(*this);
        frames(1);
        EXPECT_EQ(count(picture(), disc, 0xffcc00), 0) << "再玩一次 keeps its yellow disc";
    }
}

// The letter-shooting sight: drawn where the pointer rests on the stage,
// gone once the pointer leaves it, back when it returns.
TEST_F(HoverLeave, TheGunSightGoesWhereThePointerLeavesTheStage)
{
    const QPointF sky(100, 60);
    for (const Leaving& l : kLeavings) {
        SCOPED_TRACE(l.what);
        play("FLASH5", 640);
        const QRect box = QRectF(onArea(sky) - QPointF(30, 30), onArea(sky) + QPointF(30, 30)).toAlignedRect();
        const QImage without = picture().copy(box);
        moveTo(sky);
        frames(1);
        const QImage with = picture().copy(box);
        EXPECT_NE(with, without) << "no sight at the pointer";
        l.leave(*this);
        frames(1);
        EXPECT_EQ(picture().copy(box), without) << "the sight stays at its last place";
        moveTo(sky);
        frames(1);
        EXPECT_EQ(picture().copy(box), with) << "the sight does not come back";
    }
    // In the strip just above the stage the system's pointer shows, and no
    // half sight at the stage's edge beside it.
    play("FLASH5", 640);
    const QPointF edge = onArea(QPointF(sky.x(), 0));
    const QRect top = QRectF(edge - QPointF(30, 0), edge + QPointF(30, 30)).toAlignedRect();
    const QImage clear = picture().copy(top);
    mouse(QEvent::MouseMove, edge - QPointF(0, 6));
    frames(1);
    EXPECT_EQ(picture().copy(top), clear) << "a sight at the stage's edge";
}

}  // namespace
