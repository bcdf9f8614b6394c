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

void questionScreen(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    MovieContent content = test::movieContent(level);
    test::FakeHost host({35, 2});
    AcquaintanceActivity activity(content, host);
    activity.start();
    activity.tick();
    activity.rules().click(Button::EnterPractice);
    activity.rules().click(Button::Start);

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
BENCHMARK(questionScreen)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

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
