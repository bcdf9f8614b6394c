#include "platform/Windows.h"

#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QTimer>
#include <QWidget>

namespace lex {

namespace {

// Sizes a window so that its outer rectangle is `outer`.  A window manager
// frames the window only after it is mapped and tells the frame's extents
// some events later, so every event of the window is a chance to learn
// them; the correction is made once, when they are first known.
class FrameKeeper : public QObject {
public:
    FrameKeeper(QWidget* window, QRect outer) : QObject(window), window_(window), outer_(outer) { }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (corrected_)
            return false;
        switch (e->type()) {
        case QEvent::Show:
            // Some window managers send nothing the window hears once the
            // extents are set: look again for a while.
            for (int ms : {10, 30, 60, 100, 200, 400, 800, 1600})
                QTimer::singleShot(ms, this, [this] { correct(); });
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
        case QEvent::WindowStateChange:
        case QEvent::ActivationChange:
            QTimer::singleShot(0, this, [this] { correct(); });
            break;
        default:
            break;
        }
        return false;
    }

private:
    void correct()
    {
        if (corrected_ || !window_->isVisible())
            return;
        QRect frame = window_->frameGeometry();
        QRect client = window_->geometry();
        if (frame == client)
            return;  // no frame known yet
        corrected_ = true;
        int extraW = frame.width() - client.width();
        int extraH = frame.height() - client.height();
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

void showInFront(QWidget* window)
{
    // show() and raise() alone leave a minimised window minimised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void placeWindowFrame(QWidget* window, QRect outer)
{
    window->resize(outer.size());
    window->move(outer.topLeft());
    window->installEventFilter(new FrameKeeper(window, outer));
}

}  // namespace lex
