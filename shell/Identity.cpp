#include "shell/Identity.h"

#include <QGuiApplication>

namespace lex {

void nameApplication()
{
    // Only the name: a display name would be added to every window's caption.
    QCoreApplication::setApplicationName(QStringLiteral("Lexarbor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LEX_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(LEX_APP_ID));
}

}  // namespace lex
