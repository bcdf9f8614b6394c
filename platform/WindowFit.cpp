#include "platform/WindowFit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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
#ifdef LEX_HAVE_XCB
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <xcb/xcb.h>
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

#ifdef LEX_HAVE_XCB
xcb_atom_t atomFrom(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

xcb_intern_atom_cookie_t askAtom(xcb_connection_t* c, const char* name)
{
    return xcb_intern_atom(c, 0, std::strlen(name), name);
}

xcb_connection_t* display()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Asks an X11 window manager for the frame it will put round a window not
// shown yet, as the window manager's specification allows
// (_NET_REQUEST_FRAME_EXTENTS).  Returns the property the answer comes in,
// or 0 where there is no such window manager.
std::uint32_t askFrame(QWidget* window)
{
    xcb_connection_t* c = display();
    if (!c)
        return 0;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Asked together: one round trip to the display, not three.
    const xcb_intern_atom_cookie_t asked[3] = {askAtom(c, "_NET_REQUEST_FRAME_EXTENTS"),
                                               askAtom(c, "_NET_FRAME_EXTENTS"), askAtom(c, "_NET_SUPPORTED")};
    const xcb_atom_t request = atomFrom(c, asked[0]);
    const xcb_atom_t frameExtentsAtom = atomFrom(c, asked[1]);
    const xcb_atom_t supported = atomFrom(c, asked[2]);
    if (request == XCB_ATOM_NONE || frameExtentsAtom == XCB_ATOM_NONE || supported == XCB_ATOM_NONE)
        return 0;
    bool supports = false;
    if (xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr)) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        const int count = xcb_get_property_value_length(r) / int(sizeof(xcb_atom_t));
        supports = std::find(atoms, atoms + count, request) != atoms + count;
        std::free(r);
    }
    if (!supports)
        return 0;
    const auto w = static_cast<xcb_window_t>(window->winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    return frameExtentsAtom;
}

// The window manager's answer to askFrame(), in logical pixels; nothing when
// it has not come within a few milliseconds.
std::optional<QMargins> answeredFrame(QWidget* window, std::uint32_t frameExtentsAtom)
{
    xcb_connection_t* c = display();
    if (!c)
        return std::nullopt;
    const auto w = static_cast<xcb_window_t>(window->winId());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    do {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, frameExtentsAtom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (r && xcb_get_property_value_length(r) == 16) {
            const auto* e = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
            // As Qt takes them once the window is shown: device pixels, rounded to logical ones.
            const qreal ratio = window->devicePixelRatioF();
            const QMargins frame(qRound(e[0] / ratio), qRound(e[2] / ratio), qRound(e[1] / ratio),
                                 qRound(e[3] / ratio));
            std::free(r);
            return frame;
        }
        std::free(r);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}
#else
std::uint32_t askFrame(QWidget*)
{
    return 0;
}

std::optional<QMargins> answeredFrame(QWidget*, std::uint32_t)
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
    // Asked now, the window manager answers while the window is built.
    if (!std::exchange(frames_.asked_, true) && !systemFrame(window)) {
        frames_.extentsProperty_ = askFrame(window);
        if (frames_.extentsProperty_)
            frames_.askedFor_ = window;
    }
    placeWindow(frames_.seen_);
    window->installEventFilter(this);
    frames_.unframed_.push_back(this);
}

WindowFit::~WindowFit()
{
    std::erase(frames_.unframed_, this);
    if (frames_.askedFor_ == window_)
        frames_.askedFor_ = nullptr;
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

void WindowFit::setWindowFont()
{
    follow([this] {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(scaledFont(11));
        window_->setFont(font);
    });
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
        // Laid out once: for the frame it will get, where the window
        // manager tells it before the window is mapped.
        if (frames_.seen_.isNull() && window_ == std::exchange(frames_.askedFor_, nullptr)) {
            if (auto frame = answeredFrame(window_, frames_.extentsProperty_)) {
                frames_.seen_ = *frame;
                placeWindow(frames_.seen_);
                for (WindowFit* other : frames_.unframed_)
                    if (other != this && !other->window_->isVisible())
                        other->placeWindow(frames_.seen_);
            }
        }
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
