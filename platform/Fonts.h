#pragma once

#include <cstddef>

namespace lex {

// Maps the faces the program's screens name ("宋体", "新宋体", "Times New Roman",
// "Arial", "Arial Black", "MS Sans Serif") to installed faces.  Call once,
// after the application object exists and before any widget is built.
void installFontSubstitutions();

// Loads the system's font configuration; safe to call from any thread before
// the application object exists.
void warmUpFontConfiguration();

// Reads the installed faces into the application's font database, the first
// step of the first text laid out; safe to call from any thread once the
// application object exists.
void warmUpFontDatabase();

// Lets go of the pages of font files mapped so far; returns the size of the
// mappings they were in.  Reading one glyph maps the pages around it too, so a CJK
// face's file soon counts megabytes the program holds; unmapped, they stay in
// the system's file cache and are read in again when a new glyph needs them.
std::size_t releaseReadFontPages();

}  // namespace lex
