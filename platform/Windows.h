#pragma once
#include <QColor>
#include <QRect>

class QWidget;

namespace lex {

// Places a top-level window so that its outer rectangle (frame and title bar
// included) is `outer`.  The frame's size is known only once the window is
// shown, so the size is corrected then.
void placeWindowFrame(QWidget* window, QRect outer);

// Shows a top-level window, restored if it was minimised, over the others
// and with the focus.
void showInFront(QWidget* window);

// The face every control of the two windows uses: "宋体", bold, at a pixel
// height, in a colour of its own.
void setControlFace(QWidget* control, int pixels, const QColor& colour);

}  // namespace lex
