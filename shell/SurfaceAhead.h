#pragma once
// A window's first paint spends much of its time bringing in the memory it
// draws into: at a device pixel ratio of 2 the main window's is 11 MB, some
// 2,700 pages the kernel allocates and clears one at a time as the paint
// first touches them.  Made as the window is shown and brought in while the
// window manager maps it, that memory is there when the window is exposed.

class QWidget;

namespace lex {

// Makes a top-level window's backing store at the window's size, once the
// window is laid out for showing and before it is mapped, and has a pool
// thread fault its memory in.  Nothing is written into it: what the window
// paints, and when, is as before.  Does nothing where the system cannot
// fault memory in ahead.
void prepareSurface(QWidget* window);

}  // namespace lex
