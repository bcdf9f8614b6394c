#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <QColor>
#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace lex {

// Where a window stands whose outer rectangle (frame and title bar
// included) is `design` in the layout, with `frame` round its client area,
// on a screen whose available area is `available` (all in logical pixels;
// `devicePixelRatio` is the screen's).  Where the design lies on the area
// it is kept exactly.  Else the client area is scaled by the one factor
// that lets the whole window fit, never enlarged, and the window is moved
// only as far as it must to lie on the area.
struct WindowPlace {
    double factor = 1;
    QRect outer;
    QSize client;
};
WindowPlace fitWindow(QRect design, QMargins frame, QRect available, double devicePixelRatio);

class WindowFit;

// What the program's windows learn of the window manager's frames: the
// frame it gave the first window it framed, and the windows not framed
// yet, which are laid out for that frame before they are shown.  One for
// all the program's windows, outliving them.
class WindowFrames {
public:
    WindowFrames() = default;
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;

private:
    friend class WindowFit;
    QMargins seen_;
    std::vector<WindowFit*> unframed_;
    // The first window made asks the window manager for its frame before it
    // is shown; the answer is read, from this property, when it is.
    bool asked_ = false;
    QWidget* askedFor_ = nullptr;
    std::uint32_t extentsProperty_ = 0;
};

// Lays a top-level window and its controls out in the design's pixels,
// times the window's factor (fitWindow), and keeps its outer rectangle where
// fitWindow puts it.  The frame is known only once the window is shown, so
// the window is placed again then, and laid out again if its factor changed.
class WindowFit : public QObject {
public:
    WindowFit(QWidget* window, QRect designOuter, WindowFrames& frames);
    ~WindowFit() override;

    double factor() const { return factor_; }
    // A design length at the window's factor, at least 1 where it was.
    int scaled(int designPixels) const;
    // A font's design pixel height at the window's factor, rounded down:
    // its text is never larger beside its control than in the design.
    int scaledFont(int designPixels) const;
    // A design rectangle at the window's factor; its edges are scaled, so
    // controls that touch in the design still touch.
    QRect scaled(QRect design) const;
    QPoint scaled(QPoint design) const { return scaled(QRect(design, QSize(1, 1))).topLeft(); }

    // Each of these holds from now on, at whatever factor the window gets.
    void place(QWidget* control, QRect design);
    void setFace(QWidget* control, int designPixels, const QColor& colour);
    // Both windows' own font, "MS Sans Serif" at 11 pixels, which no control uses.
    void setWindowFont();
    void follow(std::function<void()> layOut);

protected:
    bool eventFilter(QObject*, QEvent* e) override;

private:
    void placeWindow(QMargins frame);
    void learnFrame();

    QWidget* window_;
    QRect design_;
    WindowFrames& frames_;
    double factor_ = 1;
    bool frameKnown_ = false;
    std::vector<std::function<void()>> layOut_;
};

// Shows a top-level window, restored if it was minimised, over the others
// and with the focus.
void showInFront(QWidget* window);

// The face every control of the two windows uses: "宋体", bold, at a pixel
// height, in a colour of its own.
void setControlFace(QWidget* control, int pixels, const QColor& colour);

}  // namespace lex
