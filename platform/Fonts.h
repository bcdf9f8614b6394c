#pragma once

namespace lex {

// Maps the faces the program's screens name ("宋体", "新宋体", "Times New Roman",
// "Arial", "Arial Black", "MS Sans Serif") to installed faces.  Call once,
// after the application object exists and before any widget is built.
void installFontSubstitutions();

}  // namespace lex
