// The yardstick: the smallest Qt Widgets program that shows a window, the
// size of the main window.  With --repaint-on-key it holds an area the size
// of the player that a key press fills anew: a plain Qt repaint.  With
// --animate the area is filled anew 12 times a second and follows the
// pointer: a plain Qt player.  With --main-window WxH it shows the main
// window's screen with stock widgets: its caption and icon, its title,
// picture and two buttons, in the program's faces, in a client area of that
// size (the program's own, which is the design's outer size less the
// window manager's frame) where the program puts it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "platform/Fonts.h"
#include "shell/AfterFirstPaint.h"
#include "shell/Unit1.h"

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
    void mouseMoveEvent(QMouseEvent* e) override { pointer_ = e->position(); }

public:
    QPointF pointer_;

private:
    bool shade_ = false;
};
// A picture drawn at its own size from the top left, cut at the edges.  A
// QLabel would centre it and, at a device pixel ratio, smooth it.
class Picture : public QWidget {
public:
    Picture(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image)) { }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1006, 715);
    if (argc > 2 && std::strcmp(argv[1], "--main-window") == 0) {
        int width = 0, height = 0;
        if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2)
            return 2;
        window.resize(width, height);
        window.move(10, 8);
        window.setWindowTitle(QStringLiteral("Lexarbor"));
        app.setWindowIcon(lex::programIcon(lex::decodeProgramIcon()));
        lex::installFontSubstitutions();
        // The program's faces: bold "宋体" in a colour of its own.
        auto face = [](QWidget* w, int pixels, const char* colour) {
            QFont font(QStringLiteral("宋体"));
            font.setPixelSize(pixels);
            font.setBold(true);
            w->setFont(font);
            QPalette palette = w->palette();
            for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
                palette.setColor(role, QColor(QLatin1String(colour)));
            w->setPalette(palette);
        };
        auto* title = new QLabel(QStringLiteral("Lexarbor"), &window);
        face(title, 24, "#0000ff");
        title->move(264, 8);
        title->adjustSize();
        title->resize(title->width(), 24);
        auto* picture = new Picture(lex::decodeTitlePicture(), &window);
        picture->setGeometry(232, 72, 409, 615);
        auto* enter = new QPushButton(QStringLiteral("进入游戏"), &window);
        enter->setGeometry(800, 200, 177, 73);
        face(enter, 29, "#ff00ff");
        auto* leave = new QPushButton(QStringLiteral("退出程序"), &window);
        leave->setGeometry(800, 360, 169, 73);
        face(leave, 29, "#ff00ff");
    }
    const bool animate = argc > 1 && std::strcmp(argv[1], "--animate") == 0;
    if (animate || (argc > 1 && std::strcmp(argv[1], "--repaint-on-key") == 0)) {
        auto* area = new Area(&window);
        area->setGeometry(8, 24, 833, 665);
        area->setFocusPolicy(Qt::StrongFocus);
        area->setFocus();
        if (animate) {
            area->setMouseTracking(true);
            auto* frames = new QTimer(area);
            frames->setTimerType(Qt::PreciseTimer);
            QObject::connect(frames, &QTimer::timeout, area, [area] { area->update(); });
            frames->start(1000 / 12);
        }
    }
    if (std::getenv("LEXARBOR_QUIT_WHEN_SHOWN"))
        new lex::AfterFirstPaint(&window, [] { QCoreApplication::quit(); });
    window.show();
    return app.exec();
}
