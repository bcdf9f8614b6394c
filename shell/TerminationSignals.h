#pragma once
// A termination signal (SIGTERM from a session's logout or `kill`, SIGINT
// from a terminal's Ctrl+C, SIGHUP from a closed terminal) ends the program
// as "退出程序" does: the main window closes, the message loop returns and
// everything is taken down in order, so no movie file stays behind.

#include <QWidget>

namespace lex {

// Catches the three signals from now on, the first thing the program does:
// one that comes before the main window exists waits for it.
void catchTerminationSignals();

// From now on the three signals close `mainWindow`, and so does one caught
// before.  A load under way ends first: the signal only wakes the message loop.
void closeOnTerminationSignals(QWidget* mainWindow);

}  // namespace lex
