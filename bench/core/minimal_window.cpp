// The yardstick: the smallest Qt Widgets program that shows a window, the
// size of the main window.  With --repaint-on-key it holds an area the size
// of the player that a key press fills anew: a plain Qt repaint.
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "shell/AfterFirstPaint.h"

namespace {
class Area : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), shade_ ? Qt::darkCyan : Qt::white); }
    void keyPressEvent(QKeyEvent*) override
    {
        shade_ = !shade_;
        update();
    }

private:
    bool shade_ = false;
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1006, 715);
    if (argc > 1 && std::strcmp(argv[1], "--repaint-on-key") == 0) {
        auto* area = new Area(&window);
        area->setGeometry(8, 24, 833, 665);
        area->setFocusPolicy(Qt::StrongFocus);
        area->setFocus();
    }
    if (std::getenv("LEXARBOR_QUIT_WHEN_SHOWN"))
        new lex::AfterFirstPaint(&window, [] { QCoreApplication::quit(); });
    window.show();
    return app.exec();
}
