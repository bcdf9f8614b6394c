// Renders the rolling-ball match at chosen moments of a scripted game into
// PNG files at the player's size (833 x 665), for looking at by eye.
//   level1game_snapshots <output folder>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "activities/level1game/Painter.h"
#include "platform/Fonts.h"
#include "tests/level1game/Fixture.h"

using namespace lex::level1game;

namespace {

QImage render(const Painter& painter, const GameState& s)
{
    QImage image(833, 665, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor("#404040"));
    QPainter p(&image);
    // The smaller ratio keeps the whole 550 x 413 stage in view: 833 / 550 is about 1.51 and 665 /
    // 413 about 1.61, so the width is filled and grey bands of about 20 pixels stay above and
    // below.
    double k = std::min(833.0 / 550, 665.0 / 413);
    p.translate((833 - 550 * k) / 2, (665 - 413 * k) / 2);
    p.scale(k, k);
    // Set after the transform, so the clip is in stage units and keeps whatever is painted beyond
    // the stage off the grey bands.
    p.setClipRect(QRectF(0, 0, 550, 413));
    p.fillRect(QRectF(0, 0, 550, 413), Qt::white);
    painter.paint(p, s);
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication is constructed, since that is when Qt picks its platform; a
    // value already in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lex::installFontSubstitutions();
    std::string out = argc > 1 ? argv[1] : ".";

    lex::level1game::test::Harness h;
    Painter painter(h.game.words(), lex::level1game::test::assetPages(), lex::level1game::test::assetSprites());
    // Draws the state as it stands without advancing the game, so the ticks and mouse events
    // before each call decide what the picture shows.
    auto shot = [&](const char* name) {
        render(painter, h.s()).save(QString::fromStdString(out + "/" + name + ".png"));
        std::printf("%s: tick %lld qt %d qs %d\n", name, static_cast<long long>(h.ticks), h.s().qt, h.s().qs);
    };
    h.host.glosses = {0, 46, 34, 12};
    h.host.doorPicks = {0, 1, 2, 3, 3};
    h.game.start();
    h.tick(5);
    shot("01_ready");
    h.game.mouseMove(kStartButton);
    h.tick(2);
    shot("02_ready_hover");
    h.click(kStartButton);
    h.rollTo(11);
    shot("03_play_word");
    h.rollTo(24);
    h.game.mouseMove(lex::level1game::test::Harness::onDoor(0));
    shot("04_play_ball_hover");
    h.host.glosses.push_back(21);
    h.game.mousePress(lex::level1game::test::Harness::onDoor(0));
    h.tick(3);
    shot("05_right_burst");
    h.game.mouseRelease({0, 0});
    h.rollTo(40);
    // The picture is taken before the release and before any tick, so it shows the state straight
    // after the press.
    h.game.mousePress(lex::level1game::test::Harness::onDoor(0));
    shot("06_pressed_miss");
    h.game.mouseRelease({0, 0});
    h.rollTo(60);
    h.rollTo(24);  // the third ball carries door3's word: door1 is wrong
    h.pressDoor(0);
    h.tick(2);
    shot("07_wrong");
    h.rollTo(70);
    shot("08_second_leg");
    h.rollTo(88);
    shot("09_last_door");
    // Watches qt instead of using rollTo: single ticks, stopping at the first state where qt is
    // 497 or more.
    while (h.s().qt < 497)
        h.tick();
    shot("10_countdown");
    while (h.s().screen == Screen::Play)
        h.tick();
    h.tick(3);
    shot("11_end_lose");
    h.tick(8);
    shot("12_result_lose");
    h.game.mouseMove(kReplayButton);
    h.tick();
    shot("13_result_hover_replay");
    h.game.mouseMove({406, 150});
    shot("14_result_hover_leave");
    // A winning game.
    h.click(kReplayButton);
    h.click(kStartButton);
    // Each round adds one gloss, 0 to 59 in turn, before it presses door 0.
    for (int i = 0; i < 60; ++i) {
        h.rollTo(24);
        h.host.glosses.push_back(i % 60);
        h.pressDoor(0);
    }
    while (h.s().screen == Screen::Play)
        h.tick();
    h.tick(5);
    shot("15_end_win");
    h.tick(6);
    shot("16_result_win");

    // Every character pose, cut from the play screen: monster rows, then boy rows.
    {
        // Must be the same scale as in render, because cut uses it to find stage boxes in the
        // rendered picture.
        const double k = std::min(833.0 / 550, 665.0 / 413);
        const int cw = int(std::lround(170 * k)), mh = int(std::lround(230 * k)), bh = int(std::lround(150 * k));
        // Twenty columns fit the longest rows, and the height is four monster rows plus seven boy
        // rows. A new row or a longer one needs this size changed too; cells past the end of a
        // shorter row stay grey.
        QImage sheet(20 * cw, 4 * mh + 7 * bh, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor("#404040"));
        QPainter p(&sheet);
        // Renders a whole frame and copies one stage box out of it. Only y gets a margin, as the
        // stage fills the width. toAlignedRect rounds outwards, so a piece can be a pixel larger
        // than its cell, and the next piece drawn covers the excess.
        auto cut = [&](const GameState& s, QRectF stageBox, QPoint to) {
            QImage frame = render(painter, s);
            QRectF device(stageBox.x() * k, stageBox.y() * k + (665 - 413 * k) / 2, stageBox.width() * k,
                          stageBox.height() * k);
            p.drawImage(to, frame.copy(device.toAlignedRect()));
        };
        struct MonsterRow {
            MonsterState state;
            int frames;
        } monsterRows[] = {
            {MonsterState::Nomal, 20}, {MonsterState::Throw, 14}, {MonsterState::Win, 13}, {MonsterState::Lose, 5}};
        int y = 0;
        for (const auto& r : monsterRows) {
            // Frames count from 1 and columns from 0, hence f - 1 in the position.
            for (int f = 1; f <= r.frames; ++f) {
                GameState s;
                s.screen = Screen::Play;
                s.monster = Monster{r.state, f};
                cut(s, QRectF(0, 0, 170, 230), QPoint(cw * (f - 1), y));
            }
            y += mh;
        }
        struct BoyRow {
            BoyState state;
            int variant, frames;
        } boyRows[] = {{BoyState::Nomal, 0, 20}, {BoyState::Nomal, 1, 20}, {BoyState::Right, 0, 12},
                       {BoyState::Right, 1, 12}, {BoyState::Wrong, 0, 8},  {BoyState::Wrong, 1, 8},
                       {BoyState::Wrong, 2, 8}};
        for (const auto& r : boyRows) {
            for (int f = 1; f <= r.frames; ++f) {
                GameState s;
                s.screen = Screen::Play;
                // Boy takes the frame before the variant, while BoyRow lists the variant before
                // the frame count.
                s.boy = Boy{r.state, f, r.variant};
                cut(s, QRectF(0, 200, 170, 150), QPoint(cw * (f - 1), y));
            }
            y += bh;
        }
        p.end();
        sheet.save(QString::fromStdString(out + "/characters.png"));
    }
    return 0;
}
