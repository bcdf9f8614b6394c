// Plays and draws one whole game (ready screen, 500 s of play, end sequence,
// result screen) at 833 x 665 as fast as it goes, then prints the CPU time
// per frame, the CPU share of one core that 12 frames a second would take,
// and the peak resident set size.
//   level1game_load
#include <cstdio>
#include <ctime>

#include <sys/resource.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "activities/level1game/Painter.h"
#include "bench/level1game/Common.h"
#include "platform/Fonts.h"

using namespace lex::level1game;

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    lex::installFontSubstitutions();
    bench::QuietIo io;
    Game game(bench::words(), io);
    Painter painter(game.words());
    QImage image(833, 665, QImage::Format_RGB32);
    const double k = std::min(833.0 / 550, 665.0 / 413);

    timespec a{}, b{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
    bench::startGame(game);
    long frames = 0;
    for (std::int64_t t = 1; t <= 6030; ++t, ++frames) {
        io.now = t * 1000 / 12;
        game.tick();
        bench::studentMove(game);
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        p.translate((833 - 550 * k) / 2, (665 - 413 * k) / 2);
        p.scale(k, k);
        p.setClipRect(QRectF(0, 0, 550, 413));
        painter.paint(p, game.state());
    }
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
    double cpu = (b.tv_sec - a.tv_sec) + (b.tv_nsec - a.tv_nsec) / 1e9;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("frames %ld, final screen %s, score %d (%d right, %d wrong)\n", frames,
                game.state().screen == Screen::Result ? "result" : "other", game.state().qs, game.state().qr,
                game.state().qw);
    std::printf("cpu per frame %.1f us; at 12 frames a second %.2f %% of one core\n", cpu / frames * 1e6,
                cpu / frames * 12 * 100);
    std::printf("peak rss %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
