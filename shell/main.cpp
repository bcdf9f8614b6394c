// Lexarbor: start-up.  The main window first (it is the main window), then
// the game window, hidden, which already holds the introduction; then the
// message loop.
#include <cstdlib>
#include <iostream>

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "game/Unit2.h"
#include "platform/Fonts.h"
#include "shell/Activities.h"
#include "shell/Unit1.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Only the main window's closing ends the program.
    app.setQuitOnLastWindowClosed(false);
    lex::installFontSubstitutions();
    app.setWindowIcon(lex::programIcon());

    lex::ActivityRegistry registry;
    lex::registerActivities(registry);

    std::unique_ptr<lex::TForm1> form1;
    try {
        form1 = std::make_unique<lex::TForm1>();
        auto* form2 = new lex::TForm2(form1.get(), registry);  // owned by Form1
        form1->setGameWindow(form2);
    } catch (const std::exception& e) {
        std::cerr << "lexarbor: " << e.what() << "\n";
        return 1;
    }
    form1->show();
    // Benchmarks time start-up to the first shown frame of the main window.
    if (std::getenv("LEXARBOR_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, [] { QApplication::quit(); });
    int code = app.exec();
    form1.reset();
    return code;
}
