// Plays and draws one whole game (ready screen, 500 s of play, end sequence,
// result screen) at 833 x 665 as fast as it goes, then prints the CPU time
// per frame, the CPU share of one core that 12 frames a second would take,
// both over the whole game and screen by screen, and the peak resident set
// size.
//   level1game_load
#include <cstdio>
#include <map>

#include <sys/resource.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "activities/level1game/Painter.h"
#include "bench/level1game/Common.h"
#include "bench/support/CpuTime.h"
#include "platform/Fonts.h"

using namespace lex::level1game;

namespace {

struct Share {
    double seconds = 0;
    long frames = 0;
};

void report(const char* what, const Share& s)
{
    if (s.frames == 0)
        return;
    std::printf("%-8s %5ld frames, cpu per frame %7.1f us; at 12 frames a second %.2f %% of one core\n", what, s.frames,
                s.seconds / s.frames * 1e6, s.seconds / s.frames * 12 * 100);
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    lex::installFontSubstitutions();
    lex::bench::SeededHost host;
    Rules game(test::assetWords(), test::assetPages().rules, host);
    Painter painter(game.words(), test::assetPages(), test::assetSprites());
    QImage image(833, 665, QImage::Format_RGB32);
    const double k = std::min(833.0 / 550, 665.0 / 413);
    auto draw = [&] {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        p.translate(0, std::floor((665 - 413 * k) / 2));
        p.scale(k, k);
        p.setClipRect(QRectF(0, 0, 550, 413));
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        painter.paint(p, game.state());
    };

    std::map<Screen, Share> screens;
    Share all;
    std::int64_t t = 0;
    auto frame = [&](bool student) {
        host.now = ++t * 1000 / 12;
        Screen shown = game.state().screen;
        double a = lex::bench::cpuSeconds();
        game.tick();
        if (student)
            bench::studentMove(game);
        draw();
        double spent = lex::bench::cpuSeconds() - a;
        screens[shown].seconds += spent, ++screens[shown].frames;
        all.seconds += spent, ++all.frames;
    };
    game.start();
    for (int i = 0; i < 120; ++i)
        frame(false);
    game.mousePress(kStartButton);
    game.mouseRelease(kStartButton);
    while (game.state().screen != Screen::Result && t < 7000)
        frame(true);
    for (int i = 0; i < 120; ++i)
        frame(false);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("frames %ld, final screen %s, score %d (%d right, %d wrong)\n", all.frames,
                game.state().screen == Screen::Result ? "result" : "other", game.state().qs, game.state().qr,
                game.state().qw);
    report("whole", all);
    report("ready", screens[Screen::Ready]);
    report("play", screens[Screen::Play]);
    report("end", screens[Screen::End]);
    report("result", screens[Screen::Result]);
    std::printf("peak rss %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
