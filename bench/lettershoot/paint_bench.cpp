// Time to draw one frame of the letter-shooting game at the player's size.
//   bench/lettershoot_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cstdlib>

#include <QGuiApplication>
#include <QPainter>

#include "bench/lettershoot/Fixture.h"

using namespace lettershoot_bench;

// Times the white fill, the fit and the painting alone. Set-up stays outside the loop, and the
// loop never ticks the game, so the same state is drawn in each iteration.
static void BM_FrameAllCardsOut(benchmark::State& state)
{
    lex::bench::SeededHost host;
    Rules game(shippedSet(1), host);
    game.start();
    for (int i = 0; i < 20; ++i)
        game.tick();
    game.mouseMove({300, 200});
    game.tick();
    const Painter painter = makePainter();
    QImage target(833, 665, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&target);
        p.fillRect(target.rect(), Qt::white);
        fitStage(p, 833, 665);
        painter.paint(p, game);
        // Finishes the painting within the iteration, before the pixels are handed to
        // DoNotOptimize.
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    // Lets the output show whether the 21 ticks above really left the cards out, since the timing
    // means little for an emptier frame.
    state.counters["cards"] = game.cardDrawn(1) + game.cardDrawn(2) + game.cardDrawn(3) + game.cardDrawn(4);
}
BENCHMARK(BM_FrameAllCardsOut)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
