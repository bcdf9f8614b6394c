#include "platform/ErrorDisplay.h"

#include <deque>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace lex {

namespace {
std::function<void(const QString&)>& sink()
{
    static std::function<void(const QString&)> s;
    return s;
}

std::deque<QString>& waiting()
{
    static std::deque<QString> texts;
    return texts;
}

// One box at a time, in order, each opened from the message loop itself
// and never running a loop of its own: the program goes on under it as it
// would under a box's own loop, and once the program is told to end no
// further box opens.
void showFirstWaiting()
{
    // Over the window the student is using, as its own box.
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Lexarbor"), waiting().front(), QMessageBox::Ok,
                                QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    QObject::connect(box, &QDialog::finished, [] {
        waiting().pop_front();
        if (!waiting().empty())
            QTimer::singleShot(0, showFirstWaiting);
    });
    box->show();
}

}  // namespace

QString errorDisplayText(const std::string& message)
{
    QString text = QString::fromStdString(message);
    // A Chinese message ends in its own full stop.
    if (!text.endsWith(QLatin1Char('.')) && !text.endsWith(QChar(0x3002)))
        text += QLatin1Char('.');
    return text;
}

void setErrorSinkForTesting(std::function<void(const QString&)> s)
{
    sink() = std::move(s);
}

void showDefaultError(const std::string& message)
{
    QString text = errorDisplayText(message);
    if (sink()) {
        sink()(text);
        return;
    }
    // Opened from the message loop, once the handler has returned and with
    // it the signal that called it: a modal box whose own loop runs inside a
    // signal of the chooser's drop list may never be painted.
    waiting().push_back(text);
    if (waiting().size() == 1)
        QTimer::singleShot(0, showFirstWaiting);
}

}  // namespace lex
