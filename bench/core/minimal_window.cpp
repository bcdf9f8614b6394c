// The yardstick for start-up: the smallest Qt Widgets program that shows a
// window, stopped the same way as the program is.
#include <QApplication>
#include <QWidget>

#include "shell/QuitOnFirstPaint.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1006, 715);
    window.installEventFilter(new lex::QuitOnFirstPaint(&window));
    window.show();
    return app.exec();
}
