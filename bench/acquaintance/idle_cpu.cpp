// CPU share of one core while the activity sits on a word screen, ticked
// and repainted at 833 x 665 twelve times a second on a drift-free clock:
//   acquaintance_idle_cpu [seconds] [level]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <QGuiApplication>

#include "activities/acquaintance/AcquaintanceActivity.h"
#include "bench/support/CpuTime.h"
#include "platform/Fonts.h"
#include "tests/acquaintance/Fixture.h"
#include "tests/acquaintance/Render.h"

using namespace lex;
using namespace lex::acquaintance;

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is built, so this must be set
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    lex::installFontSubstitutions();
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const int level = argc > 2 ? std::atoi(argv[2]) : 1;

    MovieContent content = test::movieContent(level);
    test::FakeHost host;
    AcquaintanceActivity activity(content, host);
    activity.start();
    activity.tick();
    activity.clickButton(Button::EnterPass);
    activity.clickButton(Button::Next);
    QImage image = test::render(activity, 833, 665);  // warm the glyph caches

    using clock = std::chrono::steady_clock;
    // Integer division gives 83333 microseconds a frame.
    const auto frame = std::chrono::microseconds(1000000 / 12);
    const auto begin = clock::now();
    // Read after the clicks and the first render, so start-up and glyph loading stay out of the
    // figure.
    const double cpuBegin = bench::cpuSeconds();
    auto next = begin;
    long frames = 0;
    while (clock::now() - begin < std::chrono::duration<double>(seconds)) {
        activity.tick();
        image = test::render(activity, 833, 665);
        ++frames;
        // Steps from the previous deadline, not from the current time, so a late frame doesn't
        // shift the later ones; sleep_until returns at once for a deadline already past.
        next += frame;
        std::this_thread::sleep_until(next);
    }
    // Measured again because the last sleep can overrun the request: for 0.1 s, frames start at 0
    // and 83 ms and the loop ends near 167 ms.
    const double wall = std::chrono::duration<double>(clock::now() - begin).count();
    const double cpu = bench::cpuSeconds() - cpuBegin;
    std::printf("level %d, word screen, %ld frames in %.2f s: CPU %.3f s = %.2f %% of one core\n", level, frames, wall,
                cpu, 100 * cpu / wall);
    return 0;
}
