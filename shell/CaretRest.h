#pragma once
// A text caret blinks for a while after the student last typed, clicked or
// moved the focus, then stays shown: a caret blinking on an untouched screen
// woke the program four times a second, and the sound device with it.
#include <QObject>
#include <QTimer>

#include <utility>

namespace lex {

class CaretRest : public QObject {
public:
    static constexpr int kBlinkingMs = 10000;

    // Watches every event of the application.
    explicit CaretRest(QObject* parent = nullptr, int blinkingMs = kBlinkingMs);
    ~CaretRest() override;
    bool blinking() const { return resting_ == 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void rest();
    void wake();

    QTimer timer_;
    int resting_ = 0;  // the blink's period put aside while it rests
};

}  // namespace lex
