/*
 * Turns the movie's two text records into a checked Level. The word table must be read first,
 * because the description's choice rules are checked against the number of words. LevelReading
 * then supplies one handler per leading word of a line; the handlers share the level being filled,
 * the current screen and the last button, so the order of lines matters: a `screen` line opens a
 * screen, elements join it, and labels join the button before them. Faults end the reading with an
 * error instead of a half-filled level. Once the level is loaded, shownFor decides from an
 * element's condition whether it belongs to a given word.
 */
#include "activities/acquaintance/Level.h"

#include "toolkit/Records.h"

namespace lex::acquaintance {

namespace {

[[noreturn]] void fail(int line, const std::string& what)
{
    failRecordLine("level description", line, what);
}

StaticText staticText(RecordLine& r)
{
    TextLine line = readTextLine(r);
    StaticText text;
    text.x = line.x;
    text.y = line.y;
    // The values follow the member order of TextStyle: size, bold, colour, stretch.
    text.style = {line.size, line.bold, line.colour, line.stretch};
    text.runs = std::move(line.runs);
    return text;
}

Screen screenNamed(const RecordLine& r, const std::string& name)
{
    static const std::map<std::string, Screen> names = {{"opening", Screen::Opening},
                                                        {"menu", Screen::Menu},
                                                        {"word", Screen::Word},
                                                        {"intro", Screen::Intro},
                                                        {"question", Screen::Question}};
    return valueNamed(r, names, "screen", name);
}

Button buttonNamed(const RecordLine& r, const std::string& name)
{
    static const std::map<std::string, Button> names = {
        {"enterPass", Button::EnterPass}, {"enterPractice", Button::EnterPractice},
        {"next", Button::Next},           {"previous", Button::Previous},
        {"again", Button::Again},         {"start", Button::Start},
        {"A", Button::LetterA},           {"B", Button::LetterB},
        {"C", Button::LetterC},           {"D", Button::LetterD},
        {"resetbt", Button::Reset}};
    return valueNamed(r, names, "button", name);
}

Shown shownNamed(const RecordLine& r, const std::string& name)
{
    // There is no name for Shown::Always: an element gets it by standing on a line without `if`.
    static const std::map<std::string, Shown> names = {{"first", Shown::First},
                                                       {"notfirst", Shown::NotFirst},
                                                       {"last", Shown::Last},
                                                       {"notlast", Shown::NotLast},
                                                       {"middle", Shown::Middle}};
    return valueNamed(r, names, "condition", name);
}

Direction directionNamed(const RecordLine& r, const std::string& name)
{
    static const std::map<std::string, Direction> names = {
        {"left", Direction::Left}, {"right", Direction::Right}, {"up", Direction::Up}, {"down", Direction::Down}};
    return valueNamed(r, names, "direction", name);
}

// Checked while parsing, so that a misspelt variable is reported with its line. The comparison is
// exact and minds case.
bool isField(const std::string& v)
{
    static const char* const names[] = {"eword",   "cword",   "score",   "wrong",  "question",
                                        "answer1", "answer2", "answer3", "answer4"};
    for (const char* n : names)
        if (v == n)
            return true;
    return false;
}

}  // namespace

std::vector<Word> parseWordTable(std::string_view tsv)
{
    std::vector<Word> words;
    for (auto& row : readTable(tsv, "word table", 2)) {
        // Each earlier row has added one word, so the size plus one is this row's number: with
        // three words read, an empty headword is reported at 4. An empty gloss is let through.
        if (row[0].empty())
            failRecordLine("word table", static_cast<int>(words.size()) + 1, "a headword is empty");
        words.push_back({std::move(row[0]), std::move(row[1])});
    }
    return words;
}

bool shownFor(Shown shown, int i, int count)
{
    // With a single word, index 0 is both first and last: First and Last hold, while NotFirst,
    // NotLast and Middle do not. With three words, Middle holds for index 1 alone.
    bool first = i == 0;
    bool last = i == count - 1;
    switch (shown) {
    case Shown::Always:
        return true;
    case Shown::First:
        return first;
    case Shown::NotFirst:
        return !first;
    case Shown::Last:
        return last;
    case Shown::NotLast:
        return !last;
    case Shown::Middle:
        return !first && !last;
    }
    return false;
}

namespace {

// The lines of a level description, read into `level` one after another.
class LevelReading {
public:
    // The word count is taken once, here, so the level must already hold its words.
    explicit LevelReading(Level& level) : level_(level), count_(static_cast<int>(level.words.size())) { }
    LineReaders readers();
    // Needed because Level::unit starts at 1, which cannot be told from a unit line that says 1.
    bool haveUnit = false;

private:
    LineReaders elementReaders(Shown shown);
    void rotations(RecordLine& r);
    void fixed(RecordLine& r);
    void screen(RecordLine& r);
    std::vector<Element>& screenFor(RecordLine& r);
    void add(RecordLine& r, Element e);

    Level& level_;
    const int count_;
    // Points into level_.screens. A std::map leaves its entries in place when others are added, so
    // opening a further screen does not invalidate it.
    std::vector<Element>* screen_ = nullptr;
    // Points into the current screen's vector, whose elements may move when it grows; add()
    // therefore sets it anew after every push. Null unless the latest element is a button.
    Element* lastButton_ = nullptr;
};

LineReaders LevelReading::readers()
{
    LineReaders readers = elementReaders(Shown::Always);
    readers["unit"] = [this](RecordLine& r) {
        level_.unit = r.integer();
        haveUnit = true;
        r.end();
    };
    readers["rotations"] = [this](RecordLine& r) { rotations(r); };
    readers["fixed"] = [this](RecordLine& r) { fixed(r); };
    readers["screen"] = [this](RecordLine& r) { screen(r); };
    // The rest of an `if` line is read with the element handlers alone, so only `text`, `field`
    // and `button` are on offer after a condition; `label`, `screen` or a second `if` are not.
    readers["if"] = [this](RecordLine& r) {
        const Shown shown = shownNamed(r, r.word());
        readWith(r, elementReaders(shown));
    };
    readers["label"] = [this](RecordLine& r) {
        // Called only for its check: a label ahead of any screen line gets the message about the
        // missing screen rather than the one about the button.
        screenFor(r);
        if (!lastButton_)
            fail(r.line(), "a label must follow its button");
        // A label leaves lastButton_ as it is, so several label lines in a row all go to the same
        // button. A text or field in between breaks the link.
        const LineReaders labels = {
            {"text", [this](RecordLine& line) { lastButton_->button.labels.push_back(staticText(line)); }}};
        readWith(r, labels);
    };
    return readers;
}

LineReaders LevelReading::elementReaders(Shown shown)
{
    LineReaders readers;
    readers["text"] = [this, shown](RecordLine& r) {
        Element e;
        e.kind = Element::Kind::Text;
        e.shown = shown;
        e.text = staticText(r);
        add(r, std::move(e));
    };
    readers["field"] = [this, shown](RecordLine& r) {
        const FieldLine f = readFieldLine(r);
        if (!isField(f.variable))
            fail(r.line(), "unknown field variable " + inputPrefix(f.variable));
        Element e;
        e.kind = Element::Kind::Field;
        e.shown = shown;
        // Field lines have no stretch of their own; 1 draws the glyphs at their natural width.
        e.field = {f.variable, f.left, f.top, f.width, f.height, f.face, {f.size, f.bold, f.colour, 1}};
        add(r, std::move(e));
    };
    readers["button"] = [this, shown](RecordLine& r) {
        const ButtonLine b = readButtonLine(r);
        Element e;
        e.kind = Element::Kind::Button;
        e.shown = shown;
        ButtonItem& item = e.button;
        item.id = buttonNamed(r, b.id);
        if (b.shape == ButtonLine::Shape::Hover)
            fail(r.line(), "a button here is an arrow or a disc");
        item.shape = b.shape == ButtonLine::Shape::Arrow ? ButtonShape::Arrow : ButtonShape::Disc;
        // Only the values that suit the shape are taken over. An arrow keeps the default fill and
        // outline, a disc the default direction.
        if (item.shape == ButtonShape::Arrow) {
            item.direction = directionNamed(r, b.direction);
        } else {
            item.fill = b.colour;
            item.outline = b.outline;
        }
        item.cx = b.cx;
        item.cy = b.cy;
        item.diameter = b.diameter;
        add(r, std::move(e));
    };
    return readers;
}

void LevelReading::rotations(RecordLine& r)
{
    // Turning a list by zero or by its full length would bring each word back to itself. With five
    // words, 1 to 4 pass and 5 is refused.
    for (int& n : level_.rotations) {
        n = r.integer();
        if (n <= 0 || n >= count_)
            fail(r.line(),
                 "the quiz turns its choices by " + std::to_string(n) + " words, so it needs more than "
                     + std::to_string(n) + " words; the list has " + std::to_string(count_));
    }
    r.end();
}

void LevelReading::fixed(RecordLine& r)
{
    FixedEntry f;
    f.list = r.integer();
    f.index = r.integer();
    f.text = r.quoted();
    r.end();
    // The correct answer is no fixed choice, hence the range starts at 2.
    if (f.list < 2 || f.list > 4)
        fail(r.line(), "a fixed choice is for choice 2, 3 or 4, not " + std::to_string(f.list));
    // The index counts from 0 but the message from 1: index 5 in a list of five words is reported
    // as word 6.
    if (f.index < 0 || f.index >= count_)
        fail(r.line(),
             "a fixed choice is for word " + std::to_string(f.index + 1) + ", but the list has "
                 + std::to_string(count_) + " words");
    level_.fixed.push_back(std::move(f));
}

void LevelReading::screen(RecordLine& r)
{
    const Screen s = screenNamed(r, r.word());
    r.end();
    // Must come before the operator[] below, which creates the entry and would make every screen
    // look like a repeat.
    if (level_.screens.count(s))
        fail(r.line(), "screen given twice");
    screen_ = &level_.screens[s];
    // Without this, a label at the top of the new screen would land on a button of the previous
    // one.
    lastButton_ = nullptr;
}

std::vector<Element>& LevelReading::screenFor(RecordLine& r)
{
    if (!screen_)
        fail(r.line(), "element before the first screen line");
    return *screen_;
}

void LevelReading::add(RecordLine& r, Element e)
{
    std::vector<Element>& screen = screenFor(r);
    screen.push_back(std::move(e));
    lastButton_ = screen.back().kind == Element::Kind::Button ? &screen.back() : nullptr;
}

}  // namespace

Level parseLevel(std::string_view description, std::vector<Word> words)
{
    Level level;
    // Has to precede LevelReading, which reads the word count in its constructor.
    level.words = std::move(words);
    LevelReading reading(level);
    readScreenLines(description, "level description", reading.readers());
    if (!reading.haveUnit)
        throw RecordError("level description: no unit line");
    // Only the screen line itself is required; a screen with no elements is accepted.
    for (Screen s : {Screen::Opening, Screen::Menu, Screen::Word, Screen::Intro, Screen::Question})
        if (!level.screens.count(s))
            throw RecordError("level description: a screen is missing");
    return level;
}

}  // namespace lex::acquaintance
