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
    text.style = {line.size, line.bold, line.colour, line.stretch};
    text.runs = std::move(line.runs);
    return text;
}

Screen screenNamed(const std::string& name, int line)
{
    static const std::map<std::string, Screen> names = {{"opening", Screen::Opening},
                                                        {"menu", Screen::Menu},
                                                        {"word", Screen::Word},
                                                        {"intro", Screen::Intro},
                                                        {"question", Screen::Question}};
    auto it = names.find(name);
    if (it == names.end())
        fail(line, "unknown screen " + inputPrefix(name));
    return it->second;
}

Button buttonNamed(const std::string& name, int line)
{
    static const std::map<std::string, Button> names = {
        {"enterPass", Button::EnterPass}, {"enterPractice", Button::EnterPractice},
        {"next", Button::Next},           {"previous", Button::Previous},
        {"again", Button::Again},         {"start", Button::Start},
        {"A", Button::LetterA},           {"B", Button::LetterB},
        {"C", Button::LetterC},           {"D", Button::LetterD},
        {"resetbt", Button::Reset}};
    auto it = names.find(name);
    if (it == names.end())
        fail(line, "unknown button " + inputPrefix(name));
    return it->second;
}

Shown shownNamed(const std::string& name, int line)
{
    static const std::map<std::string, Shown> names = {{"first", Shown::First},
                                                       {"notfirst", Shown::NotFirst},
                                                       {"last", Shown::Last},
                                                       {"notlast", Shown::NotLast},
                                                       {"middle", Shown::Middle}};
    auto it = names.find(name);
    if (it == names.end())
        fail(line, "unknown condition " + inputPrefix(name));
    return it->second;
}

Direction directionNamed(const std::string& name, int line)
{
    static const std::map<std::string, Direction> names = {
        {"left", Direction::Left}, {"right", Direction::Right}, {"up", Direction::Up}, {"down", Direction::Down}};
    auto it = names.find(name);
    if (it == names.end())
        fail(line, "unknown direction " + inputPrefix(name));
    return it->second;
}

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
        if (row[0].empty())
            failRecordLine("word table", static_cast<int>(words.size()) + 1, "a headword is empty");
        words.push_back({std::move(row[0]), std::move(row[1])});
    }
    return words;
}

bool shownFor(Shown shown, int i, int count)
{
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

Level parseLevel(std::string_view description, std::vector<Word> words)
{
    Level level;
    level.words = std::move(words);
    const int count = static_cast<int>(level.words.size());
    std::vector<Element>* screen = nullptr;
    Element* lastButton = nullptr;
    bool haveUnit = false;

    forEachRecordLine(description, "level description", [&](RecordLine& r) {
        const int lineNo = r.line();
        std::string key = r.word();

        if (key == "unit") {
            level.unit = r.integer();
            haveUnit = true;
            r.end();
            return;
        }
        if (key == "rotations") {
            for (int& n : level.rotations) {
                n = r.integer();
                if (n <= 0 || n >= count)
                    fail(lineNo,
                         "the quiz turns its choices by " + std::to_string(n) + " words, so it needs more than "
                             + std::to_string(n) + " words; the list has " + std::to_string(count));
            }
            r.end();
            return;
        }
        if (key == "fixed") {
            FixedEntry f;
            f.list = r.integer();
            f.index = r.integer();
            f.text = r.quoted();
            r.end();
            if (f.list < 2 || f.list > 4)
                fail(lineNo, "a fixed choice is for choice 2, 3 or 4, not " + std::to_string(f.list));
            if (f.index < 0 || f.index >= count)
                fail(lineNo,
                     "a fixed choice is for word " + std::to_string(f.index + 1) + ", but the list has "
                         + std::to_string(count) + " words");
            level.fixed.push_back(std::move(f));
            return;
        }
        if (key == "screen") {
            Screen s = screenNamed(r.word(), lineNo);
            r.end();
            if (level.screens.count(s))
                fail(lineNo, "screen given twice");
            screen = &level.screens[s];
            lastButton = nullptr;
            return;
        }
        if (!screen)
            fail(lineNo, "element before the first screen line");

        if (key == "label") {
            if (!lastButton)
                fail(lineNo, "a label must follow its button");
            lastButton->button.labels.push_back(staticText(r));
            return;
        }

        Element e;
        if (key == "if") {
            e.shown = shownNamed(r.word(), lineNo);
            key = r.word();
        }
        if (key == "text") {
            e.kind = Element::Kind::Text;
            e.text = staticText(r);
        } else if (key == "field") {
            e.kind = Element::Kind::Field;
            Field& f = e.field;
            f.variable = r.word();
            if (!isField(f.variable))
                fail(lineNo, "unknown field variable " + inputPrefix(f.variable));
            f.left = r.number();
            f.top = r.number();
            f.width = r.number();
            f.height = r.number();
            f.face = r.quoted();
            f.style.size = r.number();
            f.style.bold = r.bold();
            f.style.colour = r.colour();
            r.end();
        } else if (key == "button") {
            e.kind = Element::Kind::Button;
            ButtonItem& b = e.button;
            b.id = buttonNamed(r.word(), lineNo);
            std::string shape = r.word();
            if (shape == "arrow") {
                b.shape = ButtonShape::Arrow;
                b.direction = directionNamed(r.word(), lineNo);
            } else if (shape == "disc") {
                b.shape = ButtonShape::Disc;
                b.fill = r.colour();
                std::string outline = r.word();
                if (outline != "outline" && outline != "plain")
                    fail(lineNo, "a disc is outline or plain");
                b.outline = outline == "outline";
            } else {
                fail(lineNo, "unknown button shape " + inputPrefix(shape));
            }
            b.cx = r.number();
            b.cy = r.number();
            b.diameter = r.number();
            r.end();
            if (b.diameter <= 0)
                fail(lineNo, "diameter must be positive");
        } else {
            fail(lineNo, "unknown element " + inputPrefix(key));
        }
        screen->push_back(std::move(e));
        lastButton = screen->back().kind == Element::Kind::Button ? &screen->back() : nullptr;
    });
    if (!haveUnit)
        throw RecordError("level description: no unit line");
    for (Screen s : {Screen::Opening, Screen::Menu, Screen::Word, Screen::Intro, Screen::Question})
        if (!level.screens.count(s))
            throw RecordError("level description: a screen is missing");
    return level;
}

}  // namespace lex::acquaintance
