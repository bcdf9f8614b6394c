// lexshots <folder> [entry]: pictures of the program's two windows, as the
// program draws them (the game window shows the introduction, or the movie
// of a chooser entry after a few frames).
#include <cstdlib>
#include <iostream>

#include <QApplication>
#include <QPixmap>

#include "game/Unit2.h"
#include "platform/Fonts.h"
#include "shell/Activities.h"
#include "shell/Unit1.h"

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    if (argc < 2) {
        std::cerr << "usage: lexshots <folder> [entry]\n";
        return 2;
    }
    QApplication app(argc, argv);
    lex::installFontSubstitutions();
    lex::ActivityRegistry registry;
    lex::registerActivities(registry);
    lex::TForm1 form1;
    auto* form2 = new lex::TForm2(&form1, registry);
    form1.setGameWindow(form2);
    form1.show();
    form2->show();
    if (argc > 2) {
        int entry = std::atoi(argv[2]);
        form2->ComboBox1->setCurrentIndex(entry);
        emit form2->ComboBox1->activated(entry);
        for (int i = 0; i < 24; ++i)
            form2->ShockwaveFlash1->player().advance();
    }
    QApplication::processEvents();
    QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = form1.grab().save(folder + QStringLiteral("/main-window.png"))
        && form2->grab().save(folder + QStringLiteral("/game-window.png"));
    return ok ? 0 : 1;
}
