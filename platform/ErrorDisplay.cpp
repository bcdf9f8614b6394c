#include "platform/ErrorDisplay.h"

#include <QMessageBox>

namespace lex {

namespace {
std::function<void(const QString&)>& sink()
{
    static std::function<void(const QString&)> s;
    return s;
}
}  // namespace

QString errorDisplayText(const std::string& message)
{
    QString text = QString::fromStdString(message);
    if (!text.endsWith(QLatin1Char('.')))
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
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Lexarbor"), text, QMessageBox::Ok);
    box.exec();
}

}  // namespace lex
