#include "platform/WindowFit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#ifdef _WIN32
#include <windows.h>
#include <dwmapi.h>
#endif

namespace lex {

namespace {

#ifdef _WIN32
// The frame round a window's client area as the system draws it, in logical
// pixels; nothing where the window has no system window.  Qt takes Windows'
// resize borders for invisible, as they are where the desktop composes the
// frames; where it does not (Wine has no such composition), the borders are
// drawn and the window's own rectangle is its outer one.
std::optional<QMargins> systemFrame(QWidget* window)
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return std::nullopt;
    HWND hwnd = reinterpret_cast<HWND>(window->winId());
    RECT outer, client;
    POINT origin{0, 0};
    if (FAILED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &outer, sizeof outer))
        && !GetWindowRect(hwnd, &outer))
        return std::nullopt;
    if (!GetClientRect(hwnd, &client) || !ClientToScreen(hwnd, &origin))
        return std::nullopt;
    const double ratio = window->devicePixelRatioF();
    auto logical = [ratio](LONG pixels) { return int(std::lround(pixels / ratio)); };
    return QMargins(logical(origin.x - outer.left), logical(origin.y - outer.top),
                    logical(outer.right - (origin.x + client.right)),
                    logical(outer.bottom - (origin.y + client.bottom)));
}
#else
std::optional<QMargins> systemFrame(QWidget*)
{
    return std::nullopt;
}
#endif

}  // namespace

WindowPlace fitWindow(QRect design, QMargins frame, QRect available, double devicePixelRatio)
{
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const QSize designClient(design.width() - frameWidth, design.height() - frameHeight);
    if (available.contains(design))
        return {1, design, designClient};
    // At a fractional ratio each edge is rounded to device pixels on its
    // own: a logical pixel to spare keeps the rounded frame on the area.
    QRect space = available;
    if (devicePixelRatio != std::floor(devicePixelRatio))
        space.adjust(0, 0, -1, -1);
    double factor = std::min({1.0, double(space.width() - frameWidth) / designClient.width(),
                              double(space.height() - frameHeight) / designClient.height()});
    factor = std::max(factor, 0.1);
    const QSize client(std::min(int(designClient.width() * factor + 1e-6), space.width() - frameWidth),
                       std::min(int(designClient.height() * factor + 1e-6), space.height() - frameHeight));
    const QSize outer(client.width() + frameWidth, client.height() + frameHeight);
    const int x = std::max(space.left(), std::min(design.x(), space.right() + 1 - outer.width()));
    const int y = std::max(space.top(), std::min(design.y(), space.bottom() + 1 - outer.height()));
    return {factor, QRect(QPoint(x, y), outer), client};
}

WindowFit::WindowFit(QWidget* window, QRect designOuter, WindowFrames& frames)
    : QObject(window), window_(window), design_(designOuter), frames_(frames)
{
    placeWindow(frames_.seen_);
    window->installEventFilter(this);
    frames_.unframed_.push_back(this);
}

WindowFit::~WindowFit()
{
    std::erase(frames_.unframed_, this);
}

int WindowFit::scaled(int designPixels) const
{
    if (factor_ == 1 || designPixels <= 0)
        return designPixels;
    return std::max(1, int(std::lround(designPixels * factor_)));
}

int WindowFit::scaledFont(int designPixels) const
{
    if (factor_ == 1)
        return designPixels;
    return std::max(1, int(designPixels * factor_ + 1e-6));
}

QRect WindowFit::scaled(QRect design) const
{
    if (factor_ == 1)
        return design;
    auto edge = [this](int at) { return int(std::lround(at * factor_)); };
    const int left = edge(design.left()), top = edge(design.top());
    return QRect(left, top, edge(design.left() + design.width()) - left, edge(design.top() + design.height()) - top);
}

void WindowFit::place(QWidget* control, QRect design)
{
    follow([this, control, design] { control->setGeometry(scaled(design)); });
}

void WindowFit::setFace(QWidget* control, int designPixels, const QColor& colour)
{
    follow([this, control, designPixels, colour] { setControlFace(control, scaledFont(designPixels), colour); });
}

void WindowFit::follow(std::function<void()> layOut)
{
    layOut();
    layOut_.push_back(std::move(layOut));
}

void WindowFit::placeWindow(QMargins frame)
{
    const QScreen* screen = window_->screen();
    const WindowPlace place = screen
        ? fitWindow(design_, frame, screen->availableGeometry(), screen->devicePixelRatio())
        : WindowPlace{1, design_, design_.size().shrunkBy(frame)};
    if (place.factor != factor_) {
        factor_ = place.factor;
        for (const auto& layOut : layOut_)
            layOut();
    }
    if (frameKnown_ && systemFrame(window_)) {
        // Qt moves a window by its own idea of the frame, which leaves out
        // the resize borders: the client area is placed instead.
        window_->setGeometry(QRect(place.outer.topLeft() + QPoint(frame.left(), frame.top()), place.client));
        return;
    }
    window_->resize(place.client);
    window_->move(place.outer.topLeft());
}

bool WindowFit::eventFilter(QObject*, QEvent* e)
{
    if (frameKnown_)
        return false;
    switch (e->type()) {
    case QEvent::Show:
        // A window manager frames the window only after it is mapped and
        // tells the frame's extents some events later, and some send
        // nothing the window hears once they are set: look for a while.
        for (int ms : {10, 30, 60, 100, 200, 400, 800, 1600})
            QTimer::singleShot(ms, this, [this] { learnFrame(); });
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Expose:
    case QEvent::WindowStateChange:
    case QEvent::ActivationChange:
        QTimer::singleShot(0, this, [this] { learnFrame(); });
        break;
    default:
        break;
    }
    return false;
}

void WindowFit::learnFrame()
{
    if (frameKnown_ || !window_->isVisible())
        return;
    const QRect frame = window_->frameGeometry();
    const QRect client = window_->geometry();
    if (frame == client)
        return;  // no frame known yet
    frameKnown_ = true;
    std::erase(frames_.unframed_, this);
    frames_.seen_ =
        systemFrame(window_).value_or(QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                               frame.right() - client.right(), frame.bottom() - client.bottom()));
    placeWindow(frames_.seen_);
    // Placed while hidden, a window's place is that of its frame, whatever
    // frame it gets; once shown, it is its client area's.
    for (WindowFit* other : frames_.unframed_)
        if (!other->window_->isVisible())
            other->placeWindow(frames_.seen_);
}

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

}  // namespace lex
