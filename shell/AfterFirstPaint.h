#pragma once
// Runs a task once the watched widget has painted its first frame, from the
// event loop, so the task never delays that frame.
#include <functional>
#include <utility>

#include <QEvent>
#include <QObject>
#include <QTimer>

namespace lex {

class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QObject* watched, std::function<void()> task) : QObject(watched), task_(std::move(task))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && task_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(task_, nullptr));
        }
        return false;
    }

private:
    std::function<void()> task_;
};

}  // namespace lex
