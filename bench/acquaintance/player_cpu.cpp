// CPU share of one core while the stored movie sits on a word screen in the
// real player control (its own drift-free 12-a-second timer, repainting each
// frame), shown offscreen at 833 x 665:
//   acquaintance_player_cpu [seconds] [FLASH2|FLASH4] [snapshot.png]

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include "bench/support/CpuTime.h"
#include "platform/Fonts.h"
#include "platform/Resources.h"
#include "player/ControlData.h"
#include "player/TShockwaveFlash.h"
#include "shell/Activities.h"

int main(int argc, char** argv)
{
    // A platform or audio driver already in the environment wins; both defaults are set before the
    // application and the player exist.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER"))
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    QApplication app(argc, argv);
    lex::installFontSubstitutions();
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const std::string resource = argc > 2 ? argv[2] : "FLASH2";

    lex::ActivityRegistry registry;
    lex::registerActivities(registry);
    const auto settings = lex::writeControlData(lex::defaultControlData());
    lex::TShockwaveFlash flash(registry, settings);
    flash.resize(833, 665);
    flash.show();

    // Deletes the folder when main returns, so the movie stays on disk for as long as the event
    // loop runs.
    QTemporaryDir dir;
    const auto bytes = lex::findResource("SWF", resource);
    const std::string path = (dir.path() + "/movie.swf").toStdString();
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before setMovie gets its path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    flash.setMovie(std::filesystem::path(path).wstring());
    flash.Play();

    // After the opening frame, into the pass and on to word 1.
    auto clickStage = [&](double x, double y) {
        // Maps a point given in units of a 720-wide stage to player pixels, with one scale for
        // both axes. If the stage fills the 833-pixel width, s is about 1.157 and x = 270 lands
        // about 312 pixels from its left edge.
        const QRectF stage = flash.player().stageRect(QSize(833, 665));
        const double s = stage.width() / 720;
        const QPointF p(stage.left() + x * s, stage.top() + y * s);
        flash.player().mousePress(p);
        flash.player().mouseRelease(p);
    };
    // Fires only once app.exec() runs, and half a second before the measurement starts, so the
    // clicks' own work stays out of it.
    QTimer::singleShot(500, [&] {
        clickStage(resource == "FLASH4" ? 280 : 270, resource == "FLASH4" ? 404 : 374);
        clickStage(404.95, 384);
    });

    // These live in main because the inner timer reads them after the outer callback has returned.
    double cpuBegin = 0;
    QElapsedTimer wall;
    QTimer::singleShot(1000, [&] {
        cpuBegin = lex::bench::cpuSeconds();
        wall.start();
        QTimer::singleShot(static_cast<int>(seconds * 1000), [&] {
            const double cpu = lex::bench::cpuSeconds() - cpuBegin;
            // Divides by the time really elapsed, since the timer can fire later than asked.
            const double elapsed = static_cast<double>(wall.elapsed()) / 1000;
            std::printf("%s, word screen in the player control, %.2f s: CPU %.3f s = %.2f %% of one core\n",
                        resource.c_str(), elapsed, cpu, 100 * cpu / elapsed);
            // Taken after both readings, so drawing and saving the snapshot isn't counted.
            if (argc > 3)
                flash.grab().save(QString::fromLocal8Bit(argv[3]));
            app.quit();
        });
    });
    return app.exec();
}
