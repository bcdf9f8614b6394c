// CPU share of one core while the letter-shooting game plays in an 833 x 665
// window at 12 frames a second, a shot every turn, redrawn on every frame.
//   bench/lettershoot_cpu [seconds]          (default 30; any Qt platform)

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "bench/support/CpuTime.h"
#include "bench/lettershoot/Fixture.h"

using namespace lettershoot_bench;

namespace {

class Stage final : public QWidget {
public:
    Stage() : game_(shippedSet(1), env_), painter_(makePainter())
    {
        setFixedSize(833, 665);
        game_.start();
    }
    // One timer beat: the pointer moves, the game ticks, and the clicks then answer the state that
    // tick left.
    void frame()
    {
        ++frames_;
        // The pointer sweeps x from 150 to 449 and y from 200 to 249, each wrapping on its own:
        // frame 320 gives (170, 220).
        game_.mouseMove({150.0 + static_cast<double>(frames_ % 300), 200.0 + static_cast<double>(frames_ % 50)});
        game_.tick();
        if (game_.clipFrame() == 30) {
            const lex::StagePoint at = game_.cardPosition(1);
            game_.mousePress(at);
            game_.mouseRelease(at);
        }
        if (game_.screen() == Rules::Screen::Over) {
            game_.mousePress({560, 450});
            game_.mouseRelease({560, 450});
        }
        // This only queues a paint event; the drawing runs later from the event loop, where the
        // process's CPU clock still counts it.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        fitStage(p, width(), height());
        painter_.paint(p, game_);
    }

private:
    // Must stay declared before game_, whose constructor is given it: members are built in this
    // order.
    lex::bench::SeededHost env_;
    Rules game_;
    Painter painter_;
    long frames_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    // The 0 keeps a platform already set in the environment. It has to come before QApplication,
    // which picks the platform when it is built.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    Stage stage;
    stage.show();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &stage, &Stage::frame);
    // Integer division makes this 83 ms, slightly more than 12 frames a second.
    timer.start(1000 / 12);

    // Skip start-up (fonts, pictures) and measure the steady play only.
    double cpuStart = 0;
    auto wallStart = std::chrono::steady_clock::now();
    QTimer::singleShot(1000, [&] {
        cpuStart = lex::bench::cpuSeconds();
        wallStart = std::chrono::steady_clock::now();
    });
    // Both timers are started together, so about `seconds` of play lie between them. Dividing by
    // the measured wall time allows for late timers: 1.5 CPU seconds over 30 print 5.00 %.
    QTimer::singleShot(1000 + seconds * 1000, [&] {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        std::printf("platform %s, %d s of play: CPU %.2f %% of one core\n", qPrintable(QGuiApplication::platformName()),
                    seconds, 100 * (lex::bench::cpuSeconds() - cpuStart) / wall);
        app.quit();
    });
    return app.exec();
}
