#include "activities/level1game/Pages.h"

#include <map>

#include "toolkit/Records.h"

namespace lex::level1game {

namespace {

constexpr std::string_view kRecord = "match screens";

void readStyle(RecordLine& r, PageElement& e)
{
    e.bold = r.bold();
    e.colour = r.colour();
}

}  // namespace

Pages parsePages(std::string_view text)
{
    Pages pages;
    Page* page = nullptr;
    bool seen[3] = {false, false, false};
    Button labelFor = Button::None;
    std::uint32_t hover = 0;
    bool havePanel = false;
    bool haveRules = false;

    forEachRecordLine(text, kRecord, [&](RecordLine& r) {
        const std::string key = r.word();
        if (key == "screen") {
            static const std::map<std::string, int> names = {{"ready", 0}, {"play", 1}, {"result", 2}};
            auto it = names.find(r.word());
            if (it == names.end())
                r.fail("unknown screen");
            r.end();
            if (seen[it->second])
                r.fail("screen given twice");
            seen[it->second] = true;
            page = it->second == 0 ? &pages.ready : it->second == 1 ? &pages.play : &pages.result;
            labelFor = Button::None;
            return;
        }
        if (key == "rules") {
            if (haveRules)
                r.fail("rules given twice");
            GameRules& m = pages.rules;
            auto value = [&](const char* name, int least, int most) {
                if (r.word() != name)
                    r.fail(std::string("the rules line needs ") + name + " here");
                const int v = r.integer();
                if (v < least || v > most)
                    r.fail(std::string(name) + " must be from " + std::to_string(least) + " to " + std::to_string(most));
                return v;
            };
            m.seconds = value("time", 1, 100000);
            m.winningScore = value("win", 1, 100000);
            m.countdownSeconds = value("countdown", 0, m.seconds);
            m.musicPlays = value("plays", 1, 100000);
            m.throwSoundFrame = value("throw", 1, kMonsterThrowFrames);
            r.end();
            haveRules = true;
            return;
        }
        if (!page)
            r.fail("element before the first screen line");
        if (key == "button") {
            static const std::map<std::string, Button> names = {
                {"start", Button::Start}, {"replay", Button::Replay}, {"leave", Button::Leave}};
            auto it = names.find(r.word());
            if (it == names.end())
                r.fail("unknown button");
            labelFor = it->second;
            hover = r.colour();
            r.end();
            return;
        }
        if (key == "panel") {
            if (page != &pages.play)
                r.fail("the score panel is on the play screen");
            pages.panelLeft = r.number();
            pages.panelTop = r.number();
            pages.panelWidth = r.number();
            pages.panelHeight = r.number();
            r.end();
            havePanel = true;
            return;
        }
        PageElement e;
        if (key == "text") {
            TextLine line = readTextLine(r);
            e.kind = PageElement::Kind::Text;
            e.left = line.x;
            e.top = line.y;
            e.size = line.size;
            e.bold = line.bold;
            e.colour = line.colour;
            e.stretch = line.stretch;
            e.runs = std::move(line.runs);
        } else if (key == "fit") {
            e.kind = PageElement::Kind::Fitted;
            e.left = r.number();
            e.top = r.number();
            e.right = r.number();
            e.bottom = r.number();
            readStyle(r, e);
            TextRun run;
            run.face = r.quoted();
            run.text = r.quoted();
            e.runs.push_back(std::move(run));
            r.end();
            if (e.right <= e.left || e.bottom <= e.top)
                r.fail("an empty box");
            e.size = e.bottom - e.top;
        } else if (key == "field") {
            e.kind = PageElement::Kind::Field;
            e.variable = r.word();
            if (e.variable != "qc" && e.variable != "qt" && e.variable != "qs" && e.variable != "qr"
                && e.variable != "qw")
                r.fail("unknown field variable " + inputPrefix(e.variable));
            e.left = r.number();
            e.top = r.number();
            e.right = e.left + r.number();
            e.bottom = e.top + r.number();
            e.runs.push_back({r.quoted(), ""});
            e.size = r.number();
            readStyle(r, e);
            r.end();
        } else if (key == "rule") {
            e.kind = PageElement::Kind::Rule;
            e.left = r.number();
            e.top = r.number();
            e.right = r.number();
            e.bottom = r.number();
            e.colour = r.colour();
            r.end();
        } else {
            r.fail("unknown element " + inputPrefix(key));
        }
        if (labelFor != Button::None && (e.kind == PageElement::Kind::Text || e.kind == PageElement::Kind::Fitted)) {
            e.button = labelFor;
            e.hoverColour = hover;
            labelFor = Button::None;
        }
        page->elements.push_back(std::move(e));
    });
    if (!seen[0] || !seen[1] || !seen[2])
        throw RecordError(std::string(kRecord) + ": a screen is missing");
    if (!havePanel)
        throw RecordError(std::string(kRecord) + ": the play screen has no score panel");
    if (!haveRules)
        throw RecordError(std::string(kRecord) + ": no rules line");
    return pages;
}

}  // namespace lex::level1game
