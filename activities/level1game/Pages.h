#pragma once
// The texts of the rolling-ball match's pages, read from the movie's
// "screens" record (assets/level1game/level1game.screens): static texts, texts
// fitted into a box, fields bound to the game's variables, underlines, and
// which text labels which button.  Plain C++.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "activities/level1game/Rules.h"
#include "toolkit/Records.h"

namespace lex::level1game {

struct PageElement {
    // Text: placed by the left end of its baseline, runs one after another.
    // Fitted: one run stretched to fill its box, its size the box's height.
    // Field: one line, centred in its box and cut off at it.
    // Rule: a line from (left, top) to (right, bottom).
    enum class Kind { Text, Fitted, Field, Rule } kind = Kind::Text;
    double left = 0, top = 0, right = 0, bottom = 0;  // a text's baseline start is (left, top)
    double size = 0;
    bool bold = false;
    std::uint32_t colour = 0;  // 0xrrggbb
    double stretch = 1;
    std::vector<TextRun> runs;
    std::string variable;           // a field's: qc, qt, qs, qr, qw
    Button button = Button::None;   // the button this text labels
    std::uint32_t hoverColour = 0;  // its colour while the pointer is on that button
};

struct Page {
    std::vector<PageElement> elements;
};

struct Pages {
    GameRules rules;  // the record's `rules` line
    Page ready, play, result;
    // The score panel's box; the play page's texts are written on it.
    double panelLeft = 0, panelTop = 0, panelWidth = 0, panelHeight = 0;
};

// Throws RecordError naming the faulty line.
Pages parsePages(std::string_view text);

}  // namespace lex::level1game
