#pragma once
// One level of the word acquaintance activity as data: its word table, its
// clip folder, how its option lists are built, and what each screen shows.
// Plain C++; the movie carries the two texts this is read from.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Records.h"

namespace lex::acquaintance {

struct Word {
    std::string headword;
    std::string gloss;
};

enum class Screen { Opening, Menu, Word, Intro, Question };

enum class Button {
    None,
    EnterPass,      // menu, left arrow
    EnterPractice,  // menu, right arrow
    Next,
    Previous,
    Again,
    Start,
    LetterA,
    LetterB,
    LetterC,
    LetterD,
    Reset,  // resetbt
};

// Which word screens an element appears on.
enum class Shown { Always, First, NotFirst, Last, NotLast, Middle };

struct TextStyle {
    double size = 12;  // pixel height
    bool bold = false;
    std::uint32_t colour = 0;  // 0xrrggbb
    double stretch = 1;        // horizontal scale of the glyphs
};

// A static text, placed by the left end of its baseline; runs follow one
// another on the same baseline.
struct StaticText {
    double x = 0;
    double y = 0;
    TextStyle style;
    std::vector<TextRun> runs;
};

// A one-line, read-only field showing a variable; cut off at its box.
struct Field {
    std::string variable;  // eword, cword, score, wrong, question, answer1..answer4
    double left = 0, top = 0, width = 0, height = 0;
    std::string face;
    TextStyle style;
};

enum class ButtonShape { Arrow, Disc };
enum class Direction { Left, Right, Up, Down };

struct ButtonItem {
    Button id = Button::None;
    ButtonShape shape = ButtonShape::Arrow;
    Direction direction = Direction::Right;
    double cx = 0, cy = 0, diameter = 79;
    std::uint32_t fill = 0xff00ff;
    bool outline = true;
    // Texts drawn on the button; part of its clickable area.
    std::vector<StaticText> labels;
};

struct Element {
    enum class Kind { Text, Field, Button } kind = Kind::Text;
    Shown shown = Shown::Always;
    StaticText text;
    Field field;
    ButtonItem button;
};

struct FixedEntry {
    int list = 2;  // 2..4: chineseword2 .. chineseword4
    int index = 0;
    std::string text;
};

struct Level {
    int unit = 1;
    std::vector<Word> words;
    int rotations[3] = {2, 3, 4};  // of chineseword2 .. chineseword4
    std::vector<FixedEntry> fixed;
    std::map<Screen, std::vector<Element>> screens;
};

// Reads the word table: one "headword<TAB>gloss" line per word, index 0
// first, every space kept.  Throws RecordError on a malformed table.
std::vector<Word> parseWordTable(std::string_view tsv);

// Reads a level description (see assets/README.md) and joins it
// with the word table.  Throws RecordError naming the faulty line.
Level parseLevel(std::string_view description, std::vector<Word> words);

// True when element `shown` applies to word `i` of `count` words.
bool shownFor(Shown shown, int i, int count);

}  // namespace lex::acquaintance
