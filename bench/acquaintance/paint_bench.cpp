// Time to draw one question screen (and a word screen) at 833 x 665, on a
// screen of pixel ratio 1, 1.5 and 2 (the last argument, in tenths):
//   acquaintance_paint_bench --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
// (the median row is the figure).  A screen drawn anew is the one a click
// brings up: the next word, the next question.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "activities/acquaintance/AcquaintanceActivity.h"
#include "platform/Fonts.h"
#include "tests/acquaintance/Fixture.h"
#include "tests/acquaintance/Render.h"

using namespace lex;
using namespace lex::acquaintance;

namespace {

// direct: the whole screen drawn anew (as after every click); otherwise
// the player's repaint of an unchanged screen.
void drawFrames(benchmark::State& state, const AcquaintanceActivity& activity, bool direct, qreal ratio)
{
    QImage image(QSizeF(833 * ratio, 665 * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    const double scale = std::min(833 / 720.0, 665 / 550.0);
    for (auto _ : state) {
        // As the player draws a frame: area, stage colour, activity.
        image.fill(Qt::white);
        QPainter p(&image);
        p.translate((833 - 720 * scale) / 2, (665 - 550 * scale) / 2);
        p.scale(scale, scale);
        p.setClipRect(QRectF(0, 0, 720, 550));
        p.fillRect(QRectF(0, 0, 720, 550), QColor(0x3d, 0x76, 0xb6));
        if (direct)
            activity.paintDirect(p);
        else
            activity.paint(p);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void questionScreen(benchmark::State& state)
{
    MovieContent content = test::movieContent(static_cast<int>(state.range(0)));
    test::FakeHost host({35, 2});
    AcquaintanceActivity activity(content, host);
    activity.start();
    activity.tick();
    activity.clickButton(Button::EnterPractice);
    activity.clickButton(Button::Start);
    drawFrames(state, activity, true, state.range(1) / 10.0);
}
BENCHMARK(questionScreen)->ArgsProduct({{1, 2}, {10, 15, 20}})->Unit(benchmark::kMicrosecond);

void wordScreen(benchmark::State& state)
{
    MovieContent content = test::movieContent(static_cast<int>(state.range(0)));
    test::FakeHost host;
    AcquaintanceActivity activity(content, host);
    activity.start();
    activity.tick();
    activity.clickButton(Button::EnterPass);
    activity.clickButton(Button::Next);
    drawFrames(state, activity, state.range(1) != 0, state.range(2) / 10.0);
}
// Second argument 1: drawn anew; 0: the repaint of the unchanged screen.
BENCHMARK(wordScreen)->ArgsProduct({{1, 2}, {1, 0}, {10, 15, 20}})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    lex::installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
