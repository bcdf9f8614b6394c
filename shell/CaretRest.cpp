/*
 * Stops the caret's blinking after a spell without input by setting Qt's application-wide flash
 * time to 0, and puts the old period back on the next input or on destruction. An application
 * event filter restarts the single-shot timer whose timeout begins the rest.
 */
#include "shell/CaretRest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace lex {

CaretRest::CaretRest(QObject* parent, int blinkingMs) : QObject(parent)
{
    timer_.setSingleShot(true);
    timer_.setInterval(blinkingMs);
    connect(&timer_, &QTimer::timeout, this, [this] { rest(); });
    QCoreApplication::instance()->installEventFilter(this);
    timer_.start();
}

CaretRest::~CaretRest()
{
    if (resting_)
        QGuiApplication::styleHints()->setCursorFlashTime(resting_);
}

bool CaretRest::eventFilter(QObject*, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
        wake();
        break;
    default:
        break;
    }
    // Events are only watched, so each goes on to its receiver.
    return false;
}

void CaretRest::rest()
{
    QStyleHints* hints = QGuiApplication::styleHints();
    // A flash time already 0 is left alone, since a resting_ of 0 means not resting.
    if (resting_ || hints->cursorFlashTime() <= 0)
        return;
    resting_ = hints->cursorFlashTime();
    // A flash time of 0 shows the caret steadily.
    hints->setCursorFlashTime(0);
}

void CaretRest::wake()
{
    // A period of 1000 put aside by rest() is restored here, and resting_ returns to 0.
    if (resting_)
        QGuiApplication::styleHints()->setCursorFlashTime(std::exchange(resting_, 0));
    timer_.start();
}

}  // namespace lex
