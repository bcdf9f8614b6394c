/*
 * Turns the text of a screens record into three pages of elements, the match's rules and the score
 * panel's box. parsePages passes a table of line readers to readScreenLines; the free functions
 * build one element from a line, and PagesReading adds it to the page the latest screen line
 * opened. State kept between lines makes their order matter: a screen line comes before its
 * elements, and a button line before its labels. What must be present is checked only after the
 * whole text is read.
 */
#include "activities/level1game/Pages.h"

#include <map>

#include "toolkit/Records.h"

namespace lex::level1game {

namespace {

constexpr std::string_view kRecord = "level1game screens";

PageElement textElement(RecordLine& r)
{
    TextLine line = readTextLine(r);
    PageElement e;
    e.kind = PageElement::Kind::Text;
    e.left = line.x;
    e.top = line.y;
    e.size = line.size;
    e.bold = line.bold;
    e.colour = line.colour;
    e.stretch = line.stretch;
    e.runs = std::move(line.runs);
    return e;
}

// A fitted text's box, or a rule's ends.
PageElement boxElement(RecordLine& r, PageElement::Kind kind)
{
    PageElement e;
    e.kind = kind;
    // Each call takes the line's next number, so these statements fix the order in the record:
    // left, top, right, bottom.
    e.left = r.number();
    e.top = r.number();
    e.right = r.number();
    e.bottom = r.number();
    return e;
}

PageElement fittedElement(RecordLine& r)
{
    PageElement e = boxElement(r, PageElement::Kind::Fitted);
    e.bold = r.bold();
    e.colour = r.colour();
    e.runs.push_back(readTextRun(r));
    r.end();
    if (e.right <= e.left || e.bottom <= e.top)
        r.fail("an empty box");
    // The height doubles as the font size: top 20 and bottom 44 give 24. The check above keeps it
    // positive.
    e.size = e.bottom - e.top;
    return e;
}

PageElement fieldElement(RecordLine& r)
{
    const FieldLine f = readFieldLine(r);
    // The painter's fieldValue falls back to qw for a name it doesn't know, so a misspelt variable
    // has to be stopped here.
    if (f.variable != "qc" && f.variable != "qt" && f.variable != "qs" && f.variable != "qr" && f.variable != "qw")
        r.fail("unknown field variable " + inputPrefix(f.variable));
    PageElement e;
    e.kind = PageElement::Kind::Field;
    e.variable = f.variable;
    e.left = f.left;
    e.top = f.top;
    // The line gives a width and height, the element holds edges: left 100 and width 40 make right
    // 140.
    e.right = f.left + f.width;
    e.bottom = f.top + f.height;
    // The painter takes only the face from this run; the text shown is the variable's value when
    // drawn.
    e.runs.push_back({f.face, ""});
    e.size = f.size;
    e.bold = f.bold;
    e.colour = f.colour;
    return e;
}

PageElement ruleElement(RecordLine& r)
{
    PageElement e = boxElement(r, PageElement::Kind::Rule);
    e.colour = r.colour();
    r.end();
    return e;
}

GameRules readRules(RecordLine& r)
{
    // Takes one name and its number, both bounds inclusive. The names must come in the order of
    // the calls below.
    auto value = [&](const char* name, int least, int most) {
        if (r.word() != name)
            r.fail(std::string("the rules line needs ") + name + " here");
        const int v = r.integer();
        if (v < least || v > most)
            r.fail(std::string(name) + " must be from " + std::to_string(least) + " to " + std::to_string(most));
        return v;
    };
    GameRules m;
    m.seconds = value("time", 1, 100000);
    m.winningScore = value("win", 1, 100000);
    // The upper bound is the time just read, so time must come first: with time 60, a countdown of
    // 60 passes and 61 fails.
    m.countdownSeconds = value("countdown", 0, m.seconds);
    m.musicPlays = value("plays", 1, 100000);
    m.throwSoundFrame = value("throw", 1, kMonsterThrowFrames);
    r.end();
    return m;
}

// The lines of the record, read into `pages` one after another.
class PagesReading {
public:
    explicit PagesReading(Pages& pages) : pages_(pages) { }
    LineReaders readers();
    void check() const;

private:
    void screen(RecordLine& r);
    void panel(RecordLine& r);
    Page& pageFor(RecordLine& r);

    Pages& pages_;
    // Points into pages_; null until the first screen line.
    Page* page_ = nullptr;
    bool seen_[3] = {false, false, false};
    Button button_ = Button::None;  // the button the next labels are for
    std::uint32_t hover_ = 0;
    bool havePanel_ = false;
    bool haveRules_ = false;
};

LineReaders PagesReading::readers()
{
    auto element = [this](PageElement (*read)(RecordLine&)) {
        return [this, read](RecordLine& r) {
            Page& page = pageFor(r);
            page.elements.push_back(read(r));
            // An ordinary element ends the button's labels, so a label line after it is refused
            // until another button line comes.
            button_ = Button::None;
        };
    };
    auto label = [this](PageElement (*read)(RecordLine&)) {
        return [this, read](RecordLine& r) {
            Page& page = pageFor(r);
            PageElement e = read(r);
            // button_ stays set, so several labels can follow one button and share its hover
            // colour.
            e.button = button_;
            e.hoverColour = hover_;
            page.elements.push_back(std::move(e));
        };
    };
    const LineReaders labels = {{"text", label(textElement)}, {"fit", label(fittedElement)}};
    return {
        {"rules",
         [this](RecordLine& r) {
             if (haveRules_)
                 r.fail("rules given twice");
             pages_.rules = readRules(r);
             haveRules_ = true;
         }},
        {"screen", [this](RecordLine& r) { screen(r); }},
        {"panel", [this](RecordLine& r) { panel(r); }},
        {"text", element(textElement)},
        {"fit", element(fittedElement)},
        {"field", element(fieldElement)},
        {"rule", element(ruleElement)},
        {"button",
         [this](RecordLine& r) {
             // Called only for its check that a screen is open.
             pageFor(r);
             static const std::map<std::string, Button> names = {
                 {"start", Button::Start}, {"replay", Button::Replay}, {"leave", Button::Leave}};
             const ButtonLine b = readButtonLine(r);
             const Button button = valueNamed(r, names, "button", b.id);
             if (b.shape != ButtonLine::Shape::Hover)
                 r.fail("a button here is drawn by its labels: hover #rrggbb");
             button_ = button;
             hover_ = b.colour;
         }},
        {"label",
         [this, labels](RecordLine& r) {
             pageFor(r);
             if (button_ == Button::None)
                 r.fail("a label must follow its button");
             readWith(r, labels);
         }},
    };
}

void PagesReading::screen(RecordLine& r)
{
    static const std::map<std::string, int> names = {{"ready", 0}, {"play", 1}, {"result", 2}};
    const int page = valueNamed(r, names, "screen", r.word());
    r.end();
    if (seen_[page])
        r.fail("screen given twice");
    seen_[page] = true;
    page_ = page == 0 ? &pages_.ready : page == 1 ? &pages_.play : &pages_.result;
    // Without this, a label on the new page could attach to the previous page's button.
    button_ = Button::None;
}

void PagesReading::panel(RecordLine& r)
{
    if (&pageFor(r) != &pages_.play)
        r.fail("the score panel is on the play screen");
    pages_.panelLeft = r.number();
    pages_.panelTop = r.number();
    pages_.panelWidth = r.number();
    pages_.panelHeight = r.number();
    r.end();
    havePanel_ = true;
}

Page& PagesReading::pageFor(RecordLine& r)
{
    if (!page_)
        r.fail("element before the first screen line");
    return *page_;
}

void PagesReading::check() const
{
    if (!seen_[0] || !seen_[1] || !seen_[2])
        throw RecordError(std::string(kRecord) + ": a screen is missing");
    if (!havePanel_)
        throw RecordError(std::string(kRecord) + ": the play screen has no score panel");
    if (!haveRules_)
        throw RecordError(std::string(kRecord) + ": no rules line");
}

}  // namespace

Pages parsePages(std::string_view text)
{
    Pages pages;
    // The readers keep a pointer to reading, which refers to pages, so both must outlive the call
    // below.
    PagesReading reading(pages);
    readScreenLines(text, kRecord, reading.readers());
    reading.check();
    return pages;
}

}  // namespace lex::level1game
