/*
 * Builds a font from a UTF-8 face name and a rounded size, giving "_sans" a generic family and
 * style hint in place of its literal name.
 */
#include "toolkit/StageFont.h"

#include <algorithm>
#include <cmath>

namespace lex {

QFont stageFont(std::string_view face, double pixelSize, bool bold)
{
    QFont font(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold(bold);
    if (face == "_sans") {
        font.setFamily(QStringLiteral("sans-serif"));
        font.setStyleHint(QFont::SansSerif);
    }
    return font;
}

}  // namespace lex
