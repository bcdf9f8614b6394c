// What the painter shows is bound to the state: fields, countdown, screens.
#include <cmath>
#include <iterator>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "activities/level1game/Painter.h"
#include "tests/level1game/Fixture.h"

namespace lex::level1game {
namespace {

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
    double k = std::min(833.0 / 550, 665.0 / 413);
    QRectF device(stage.x() * k, stage.y() * k + (665 - 413 * k) / 2, stage.width() * k, stage.height() * k);
    return image.copy(device.toAlignedRect());
}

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
    Painter painter(words, test::assetPages());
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
        GameState b = a;
        a.*c.field = 500;
        b.*c.field = 59;
        bool differs = stageRegion(render(painter, a), c.box) != stageRegion(render(painter, b), c.box);
        EXPECT_EQ(differs, c.shown) << c.name;
    }
}

TEST(Level1Painter, CountdownDigitsShowInTheirBox)
{
    auto words = test::assetWords();
    Painter painter(words, test::assetPages());
    GameState blank;
    blank.screen = Screen::Play;
    QRectF box(230, 44, 90, 90);
    QImage none = stageRegion(render(painter, blank), box);
    std::vector<QImage> digits;
    for (int d = 1; d <= 5; ++d) {
        GameState s = blank;
        s.ftime = d;
        digits.push_back(stageRegion(render(painter, s), box));
        EXPECT_NE(digits.back(), none) << d;
    }
    for (int d = 1; d < 5; ++d)
        EXPECT_NE(digits[d], digits[d - 1]) << d;
}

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
    GameState nextResult = result;
    nextResult.finalN = "lose";
    nextResult.qr = 3;
    nextResult.qw = 9;
    nextResult.qs = 0;
    const GameState* states[] = {&ready, &readyHover, &play, &result, &replay, &leave, &nextResult, &ready};
    const QSize small(550, 413), large(833, 665);

    Painter kept(words, test::assetPages());
    for (QSize first : {small, large})
        for (const GameState* s : states)
            renderAt(kept, *s, first);
    for (size_t i = 0; i < std::size(states); ++i) {
        Painter fresh(words, test::assetPages());
        EXPECT_EQ(renderAt(kept, *states[i], small), renderAt(fresh, *states[i], small)) << i;
    }
}

}  // namespace
}  // namespace lex::level1game
