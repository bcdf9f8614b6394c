// Lexarbor: start-up.  The main window first (it is the main window), then
// the game window, hidden, which already holds the introduction; then the
// message loop.
#include <cstdlib>
#include <iostream>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QApplication>
#include <QIcon>

#include "game/MovieTable.h"
#include "game/Unit2.h"
#include "game/WarmUp.h"
#include "platform/Resources.h"
#include "player/MoviePlayer.h"
#include "player/Prefetch.h"
#include "platform/Fonts.h"
#include "shell/Activities.h"
#include "shell/AfterFirstPaint.h"
#include "shell/CaretRest.h"
#include "shell/Identity.h"
#include "shell/TerminationSignals.h"
#include "shell/Unit1.h"

int main(int argc, char** argv)
{
    // Before anything else, and before any thread: a signal during start-up
    // ends the program as "退出程序" does, once its main window is there.
    lex::catchTerminationSignals();
#ifdef __GLIBC__
    // Pictures and movies come and go by the megabyte, on several threads.
    // Left to itself glibc raises the size it maps separately to the largest
    // block freed, so later pictures land in the heaps and their holes stay.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // While the connection to the display opens: read the font configuration
    // (the slowest part of the first text drawn), decode the title picture
    // and the introduction.
    QImage titlePicture;
    std::thread warmUp([&titlePicture] {
        lex::warmUpFontConfiguration();
        titlePicture = lex::decodeTitlePicture();
    });
    // What the players share: the game window's and the warm-up's.
    lex::WorkAhead ahead;
    std::thread introduction(
        [&ahead] { ahead.movies.prefetch(lex::findResource("SWF", lex::introductionMovie().resource)); });
    lex::nameApplication();
    QApplication app(argc, argv);
    warmUp.join();
    // Only the main window's closing ends the program.
    app.setQuitOnLastWindowClosed(false);
    lex::CaretRest caretRest;
    lex::installFontSubstitutions();
    // While the windows are built: the list of installed faces (which the
    // first text laid out waits for) and the icon, whose reader is a plugin.
    QList<QImage> iconPictures;
    std::thread beside([&iconPictures] {
        lex::warmUpFontDatabase();
        iconPictures = lex::decodeProgramIcon();
    });

    lex::ActivityRegistry registry;
    lex::registerActivities(registry);

    lex::WindowFrames frames;  // the windows' frames, for both windows
    std::unique_ptr<lex::TForm1> form1;
    lex::TForm2* form2 = nullptr;  // owned by Form1
    try {
        form1 = std::make_unique<lex::TForm1>(frames, std::move(titlePicture));
        lex::closeOnTerminationSignals(form1.get());
        beside.join();
        // Before the game window's creation, whose error message carries it too.
        app.setWindowIcon(lex::programIcon(iconPictures));
        lex::removeLeftMovieFiles();
        // The main window was built meanwhile; the game window loads the introduction.
        introduction.join();
        form2 = new lex::TForm2(form1.get(), registry, frames, ahead);
        form1->setGameWindow(form2);
    } catch (const std::exception& e) {
        if (beside.joinable())
            beside.join();
        if (introduction.joinable())
            introduction.join();
        std::cerr << "lexarbor: " << e.what() << "\n";
        return 1;
    }
    // Benchmarks time start-up to the main window's first painted frame.
    if (std::getenv("LEXARBOR_QUIT_WHEN_SHOWN"))
        new lex::AfterFirstPaint(form1.get(), [] { QCoreApplication::quit(); });
    // While the student looks at the main window: the chooser's entries, then
    // the activities' first frames, drawn once off the screen so the first
    // chooser change to each is quick.
    new lex::AfterFirstPaint(form1.get(), [form2] {
        form2->prepareChooser();
        form2->warmUp().activitiesWhenIdle(form2->ShockwaveFlash1->size(), true,
                                           form2->ShockwaveFlash1->devicePixelRatioF());
    });
    form1->show();
    int code = app.exec();
    form1.reset();
    return code;
}
