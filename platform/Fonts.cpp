#include "platform/Fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#endif

namespace lex {

void warmUpFontConfiguration()
{
#ifndef _WIN32
    FcInit();
#endif
}

#ifdef _WIN32

// Windows has the faces themselves; each is tried under its own name first.
// What follows it stands in where a system lacks it (a Wine prefix, say).
void installFontSubstitutions()
{
    const QStringList song = {QStringLiteral("SimSun"), QStringLiteral("NSimSun"), QStringLiteral("Noto Serif CJK SC"),
                              QStringLiteral("Microsoft YaHei")};
    QFont::insertSubstitutions(QString::fromUtf8("宋体"), song);
    QFont::insertSubstitutions(QString::fromUtf8("新宋体"), QStringList() << QStringLiteral("NSimSun") << song);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               QStringList() << QStringLiteral("Liberation Serif") << song);
    QFont::insertSubstitutions(QStringLiteral("Arial"), QStringList() << QStringLiteral("Liberation Sans") << song);
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               QStringList() << QStringLiteral("Arial") << QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList() << QStringLiteral("Microsoft Sans Serif")
                                             << QStringLiteral("Liberation Sans") << song);
}

#else

void installFontSubstitutions()
{
    const QString song = QStringLiteral("Noto Serif CJK SC");
    for (const char* face : {"宋体", "新宋体", "SimSun", "NSimSun"})
        QFont::insertSubstitutions(QString::fromUtf8(face),
                                   QStringList() << song << QStringLiteral("Noto Sans CJK SC"));
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               QStringList() << QStringLiteral("Liberation Serif") << song);
    QFont::insertSubstitutions(QStringLiteral("Arial"), QStringList() << QStringLiteral("Liberation Sans") << song);
    // No metric clone exists for these two: the nearest heavy and plain sans
    // faces.  Chinese in them falls back to the Song face like every other
    // face here, whose bold is loaded already, not to a sans CJK face of its own.
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               QStringList()
                                   << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans") << song);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList() << QStringLiteral("Liberation Sans") << song);
}

#endif

}  // namespace lex
