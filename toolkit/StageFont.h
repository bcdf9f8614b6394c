#pragma once
// The one way activities make the fonts their screens name.

#include <string_view>

#include <QFont>

namespace lex {

// `face` at `pixelSize` pixels high (to the nearest whole pixel, at least 1).
// The faces the screens name ("宋体", "Arial", ...) reach installed ones
// through platform's single substitution table (installFontSubstitutions);
// "_sans" is the player's own default sans-serif face.
QFont stageFont(std::string_view face, double pixelSize, bool bold);

}  // namespace lex
