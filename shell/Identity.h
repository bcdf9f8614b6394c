#pragma once

namespace lex {
// Gives the application the name and desktop entry a desktop matches its
// windows to (the window class "Lexarbor", the entry LEX_APP_ID.desktop).
void nameApplication();
}  // namespace lex
