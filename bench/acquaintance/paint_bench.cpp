// Time to draw one question screen at 833 x 665:
//   acquaintance_paint_bench --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
// (the median row is the figure).

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "activities/acquaintance/AcquaintanceActivity.h"
#include "tests/acquaintance/Fixture.h"
#include "tests/acquaintance/Render.h"

using namespace lex;
using namespace lex::acquaintance;

namespace {

void drawFrames(benchmark::State& state, const AcquaintanceActivity& activity)
{
    QImage image(833, 665, QImage::Format_ARGB32_Premultiplied);
    const double scale = std::min(833 / 720.0, 665 / 550.0);
    for (auto _ : state) {
        // As the player draws a frame: area, stage colour, activity.
        image.fill(Qt::white);
        QPainter p(&image);
        p.translate((833 - 720 * scale) / 2, (665 - 550 * scale) / 2);
        p.scale(scale, scale);
        p.setClipRect(QRectF(0, 0, 720, 550));
        p.fillRect(QRectF(0, 0, 720, 550), QColor(0x3d, 0x76, 0xb6));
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
    activity.rules().click(Button::EnterPractice);
    activity.rules().click(Button::Start);
    drawFrames(state, activity);
}
BENCHMARK(questionScreen)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void wordScreen(benchmark::State& state)
{
    MovieContent content = test::movieContent(static_cast<int>(state.range(0)));
    test::FakeHost host;
    AcquaintanceActivity activity(content, host);
    activity.start();
    activity.tick();
    activity.rules().click(Button::EnterPass);
    activity.rules().click(Button::Next);
    drawFrames(state, activity);
}
BENCHMARK(wordScreen)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    test::mapFaces();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
