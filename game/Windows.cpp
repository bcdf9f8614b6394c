/*
 * Sets the font and text colours of controls, and fits a top-level window to an outer rectangle in
 * two passes. The window first takes the outer size as its client size; an event filter then waits
 * for the first show, measures the frame and shrinks the client by it.
 */
#include "game/Windows.h"

#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QTimer>
#include <QWidget>

namespace lex {

namespace {

class FrameKeeper : public QObject {
public:
    FrameKeeper(QWidget* window, QRect outer) : QObject(window), window_(window), outer_(outer) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show && !corrected_) {
            corrected_ = true;
            // The zero timer measures after the show event has been handled, and is dropped if the
            // keeper is destroyed first.
            QTimer::singleShot(0, this, [this] { correct(); });
        }
        return false;
    }

private:
    void correct()
    {
        QRect frame = window_->frameGeometry();
        QRect client = window_->geometry();
        int extraW = frame.width() - client.width();
        int extraH = frame.height() - client.height();
        // With an outer size of 800 x 600 and a frame adding 16 and 39, the client becomes 784 x
        // 561.
        window_->resize(outer_.width() - extraW, outer_.height() - extraH);
        window_->move(outer_.topLeft());
    }
    QWidget* window_;
    QRect outer_;
    bool corrected_ = false;
};

}  // namespace

void setControlFace(QWidget* control, int pixels, const QColor& colour)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pixels);
    font.setBold(true);
    control->setFont(font);
    QPalette palette = control->palette();
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

void placeWindowFrame(QWidget* window, QRect outer)
{
    window->resize(outer.size());
    window->move(outer.topLeft());
    window->installEventFilter(new FrameKeeper(window, outer));
}

}  // namespace lex
