#pragma once
// For start-up benchmarks: ends the program once the watched window has
// painted its first frame.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace lex {

class QuitOnFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, [] { QCoreApplication::quit(); });
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace lex
