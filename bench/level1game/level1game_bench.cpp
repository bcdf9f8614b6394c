/*
 * Measures the level 1 game in two ways: whole games played by the scripted student without
 * drawing, and single play-screen frames drawn into an image. Both move the host's clock by hand,
 * a twelfth of a second per tick, so games run as fast as the machine allows. Each also takes its
 * own time stamps and reports their median as a counter beside the library's figures.
 */
#include <algorithm>
#include <chrono>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "activities/level1game/Painter.h"
#include "bench/level1game/Common.h"
#include "platform/Fonts.h"

using namespace lex::level1game;

namespace {

// Takes a copy, so sorting leaves the caller's samples in order. An even count gives the upper
// middle value: {1, 2, 3, 4} yields 3.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A whole 500-second game: 6,000 ticks and the student's presses.
void BM_WholeGameHeadless(benchmark::State& state)
{
    auto table = test::assetWords();
    const GameRules rules = test::assetPages().rules;
    std::vector<double> tickNs;
    // Room for more than the 6,000 ticks of a game, so the vector need not grow while a game is
    // being timed.
    tickNs.reserve(6100);
    std::int64_t ticks = 0;
    for (auto _ : state) {
        lex::bench::SeededHost host;
        Rules game(table, rules, host);
        bench::startGame(game);
        // Clearing keeps the capacity but drops the earlier game, so both counters below describe
        // the last game only, while `ticks` adds up over all of them.
        tickNs.clear();
        for (std::int64_t t = 1; game.state().screen == Screen::Play; ++t) {
            // Multiplying before dividing keeps rounding from piling up: tick 1 is at 83 ms, tick
            // 12 at exactly 1000.
            host.now = t * 1000 / 12;
            auto a = std::chrono::steady_clock::now();
            game.tick();
            bench::studentMove(game);
            tickNs.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - a).count());
            ++ticks;
        }
        benchmark::DoNotOptimize(game.state().qs);
    }
    state.SetItemsProcessed(ticks);
    state.counters["tick_median_ns"] = median(tickNs);
    state.counters["ticks_per_game"] = static_cast<double>(tickNs.size());
}
BENCHMARK(BM_WholeGameHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// One play-screen frame at the player's size: the ball, four clouds, grass
// and both characters.
void BM_PaintPlayFrame(benchmark::State& state)
{
    auto table = test::assetWords();
    const GameRules rules = test::assetPages().rules;
    lex::bench::SeededHost host;
    Rules game(table, rules, host);
    bench::startGame(game);
    Painter painter(game.words(), test::assetPages(), test::assetSprites());
    QImage image(833, 665, QImage::Format_RGB32);
    // The width decides here: min(1.515, 1.610) leaves about 20 pixels above and below the stage.
    const double k = std::min(833.0 / 550, 665.0 / 413);
    std::vector<double> frameUs;
    std::int64_t t = 0;
    for (auto _ : state) {
        // Keep the ball on the screen: advance to a frame where it rolls.
        do {
            host.now = ++t * 1000 / 12;
            game.tick();
        } while (game.state().ball.frame < kFirstLiveFrame);
        // The library's own time includes the ticks above; frame_median_us starts here and covers
        // the drawing alone.
        auto a = std::chrono::steady_clock::now();
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        p.translate((833 - 550 * k) / 2, (665 - 413 * k) / 2);
        p.scale(k, k);
        p.setClipRect(QRectF(0, 0, 550, 413));
        painter.paint(p, game.state());
        p.end();
        frameUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
    }
    state.counters["frame_median_us"] = median(frameUs);
}
BENCHMARK(BM_PaintPlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    lex::installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
