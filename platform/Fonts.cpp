#include "platform/Fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace lex {

void installFontSubstitutions()
{
    const QString song = QStringLiteral("Noto Serif CJK SC");
    for (const char* face : {"宋体", "新宋体", "SimSun", "NSimSun"})
        QFont::insertSubstitutions(QString::fromUtf8(face), QStringList() << song << QStringLiteral("Noto Sans CJK SC"));
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), QStringList() << QStringLiteral("Liberation Serif") << song);
    QFont::insertSubstitutions(QStringLiteral("Arial"), QStringList() << QStringLiteral("Liberation Sans") << song);
    // No metric clone exists for these two: the nearest heavy and plain sans faces.
    QFont::insertSubstitutions(QStringLiteral("Arial Black"), QStringList() << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans"));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), QStringList() << QStringLiteral("Liberation Sans") << song);
}

}  // namespace lex
