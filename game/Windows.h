#pragma once
#include <QRect>

class QWidget;

namespace lex {

// Places a top-level window so that its outer rectangle (frame and title bar
// included) is `outer`.  The frame's size is known only once the window is
// shown, so the size is corrected then.
void placeWindowFrame(QWidget* window, QRect outer);

}  // namespace lex
