#include "activities/acquaintance/Level.h"

#include <charconv>
#include <stdexcept>

namespace lex::acquaintance {

namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

[[noreturn]] void fail(int line, const std::string& what)
{
    throw std::runtime_error("level description, line " + std::to_string(line) + ": " + what);
}

std::vector<Token> tokenize(std::string_view line, int lineNo)
{
    std::vector<Token> tokens;
    std::size_t p = 0;
    while (p < line.size()) {
        if (line[p] == ' ' || line[p] == '\t') {
            ++p;
            continue;
        }
        if (line[p] == '"') {
            std::size_t end = line.find('"', p + 1);
            if (end == std::string_view::npos)
                fail(lineNo, "unterminated quote");
            tokens.push_back({std::string(line.substr(p + 1, end - p - 1)), true});
            p = end + 1;
        } else {
            std::size_t end = line.find_first_of(" \t", p);
            if (end == std::string_view::npos)
                end = line.size();
            tokens.push_back({std::string(line.substr(p, end - p)), false});
            p = end;
        }
    }
    return tokens;
}

class Reader {
public:
    Reader(std::vector<Token> tokens, int line) : t_(std::move(tokens)), line_(line) {}

    bool atEnd() const { return at_ >= t_.size(); }
    const std::string& word()
    {
        if (atEnd() || t_[at_].quoted)
            fail(line_, "a keyword or number is missing");
        return t_[at_++].text;
    }
    std::string quoted()
    {
        if (atEnd() || !t_[at_].quoted)
            fail(line_, "a quoted text is missing");
        return t_[at_++].text;
    }
    double number()
    {
        const std::string& s = word();
        double v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size())
            fail(line_, "not a number: " + s);
        return v;
    }
    int integer()
    {
        double v = number();
        if (v != static_cast<int>(v))
            fail(line_, "not a whole number");
        return static_cast<int>(v);
    }
    std::uint32_t colour()
    {
        const std::string& s = word();
        std::uint32_t v = 0;
        if (s.size() != 7 || s[0] != '#')
            fail(line_, "not a colour: " + s);
        auto [end, ec] = std::from_chars(s.data() + 1, s.data() + 7, v, 16);
        if (ec != std::errc() || end != s.data() + 7)
            fail(line_, "not a colour: " + s);
        return v;
    }
    bool bold()
    {
        const std::string& s = word();
        if (s == "bold")
            return true;
        if (s == "regular")
            return false;
        fail(line_, "weight must be bold or regular: " + s);
    }
    TextStyle style()
    {
        TextStyle st;
        st.size = number();
        st.bold = bold();
        st.colour = colour();
        st.stretch = number();
        if (st.size <= 0 || st.stretch <= 0)
            fail(line_, "size and stretch must be positive");
        return st;
    }
    StaticText staticText()
    {
        StaticText text;
        text.x = number();
        text.y = number();
        text.style = style();
        while (!atEnd()) {
            TextRun run;
            run.face = quoted();
            run.text = quoted();
            text.runs.push_back(std::move(run));
        }
        if (text.runs.empty())
            fail(line_, "a text needs a face and its text");
        return text;
    }
    void end()
    {
        if (!atEnd())
            fail(line_, "unexpected \"" + t_[at_].text + "\"");
    }
    int line() const { return line_; }

private:
    std::vector<Token> t_;
    std::size_t at_ = 0;
    int line_;
};

Screen screenNamed(const std::string& name, int line)
{
    static const std::map<std::string, Screen> names = {
        {"opening", Screen::Opening}, {"menu", Screen::Menu}, {"word", Screen::Word},
        {"intro", Screen::Intro},     {"question", Screen::Question}};
    auto it = names.find(name);
    if (it == names.end())
        fail(line, "unknown screen " + name);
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
        fail(line, "unknown button " + name);
    return it->second;
}

Shown shownNamed(const std::string& name, int line)
{
    static const std::map<std::string, Shown> names = {
        {"first", Shown::First}, {"notfirst", Shown::NotFirst}, {"last", Shown::Last},
        {"notlast", Shown::NotLast}, {"middle", Shown::Middle}};
    auto it = names.find(name);
    if (it == names.end())
        fail(line, "unknown condition " + name);
    return it->second;
}

Direction directionNamed(const std::string& name, int line)
{
    static const std::map<std::string, Direction> names = {
        {"left", Direction::Left}, {"right", Direction::Right},
        {"up", Direction::Up},     {"down", Direction::Down}};
    auto it = names.find(name);
    if (it == names.end())
        fail(line, "unknown direction " + name);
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
    std::size_t p = 0;
    int lineNo = 0;
    while (p < tsv.size()) {
        ++lineNo;
        std::size_t end = tsv.find('\n', p);
        if (end == std::string_view::npos)
            end = tsv.size();
        std::string_view line = tsv.substr(p, end - p);
        p = end + 1;
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos
            || tab == 0 || line.find('\r') != std::string_view::npos)
            throw std::runtime_error("word table, line " + std::to_string(lineNo)
                                     + ": expected headword<TAB>gloss");
        words.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
    }
    if (words.empty())
        throw std::runtime_error("word table is empty");
    return words;
}

bool shownFor(Shown shown, int i, int count)
{
    bool first = i == 0;
    bool last = i == count - 1;
    switch (shown) {
    case Shown::Always: return true;
    case Shown::First: return first;
    case Shown::NotFirst: return !first;
    case Shown::Last: return last;
    case Shown::NotLast: return !last;
    case Shown::Middle: return !first && !last;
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

    std::size_t p = 0;
    int lineNo = 0;
    while (p <= description.size()) {
        ++lineNo;
        std::size_t end = description.find('\n', p);
        if (end == std::string_view::npos)
            end = description.size();
        std::string_view raw = description.substr(p, end - p);
        p = end + 1;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        auto tokens = tokenize(raw, lineNo);
        if (tokens.empty() || (!tokens[0].quoted && tokens[0].text[0] == '#'))
            continue;
        Reader r(std::move(tokens), lineNo);
        std::string key = r.word();

        if (key == "unit") {
            level.unit = r.integer();
            haveUnit = true;
            r.end();
            continue;
        }
        if (key == "rotations") {
            for (int& n : level.rotations) {
                n = r.integer();
                if (n <= 0 || n >= count)
                    fail(lineNo, "a rotation must lie between 1 and the table size - 1");
            }
            r.end();
            continue;
        }
        if (key == "fixed") {
            FixedEntry f;
            f.list = r.integer();
            f.index = r.integer();
            f.text = r.quoted();
            r.end();
            if (f.list < 2 || f.list > 4 || f.index < 0 || f.index >= count)
                fail(lineNo, "fixed entry out of range");
            level.fixed.push_back(std::move(f));
            continue;
        }
        if (key == "screen") {
            Screen s = screenNamed(r.word(), lineNo);
            r.end();
            if (level.screens.count(s))
                fail(lineNo, "screen given twice");
            screen = &level.screens[s];
            lastButton = nullptr;
            continue;
        }
        if (!screen)
            fail(lineNo, "element before the first screen line");

        if (key == "label") {
            if (!lastButton)
                fail(lineNo, "a label must follow its button");
            lastButton->button.labels.push_back(r.staticText());
            continue;
        }

        Element e;
        if (key == "if") {
            e.shown = shownNamed(r.word(), lineNo);
            key = r.word();
        }
        if (key == "text") {
            e.kind = Element::Kind::Text;
            e.text = r.staticText();
        } else if (key == "field") {
            e.kind = Element::Kind::Field;
            Field& f = e.field;
            f.variable = r.word();
            if (!isField(f.variable))
                fail(lineNo, "unknown field variable " + f.variable);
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
                fail(lineNo, "unknown button shape " + shape);
            }
            b.cx = r.number();
            b.cy = r.number();
            b.diameter = r.number();
            r.end();
            if (b.diameter <= 0)
                fail(lineNo, "diameter must be positive");
        } else {
            fail(lineNo, "unknown element " + key);
        }
        screen->push_back(std::move(e));
        lastButton = screen->back().kind == Element::Kind::Button ? &screen->back() : nullptr;
    }
    if (!haveUnit)
        throw std::runtime_error("level description: no unit line");
    for (Screen s : {Screen::Opening, Screen::Menu, Screen::Word, Screen::Intro, Screen::Question})
        if (!level.screens.count(s))
            throw std::runtime_error("level description: a screen is missing");
    return level;
}

}  // namespace lex::acquaintance
