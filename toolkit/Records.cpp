/*
 * Turns a record's text into typed values, stopping at the first fault with a RecordError. Screen
 * descriptions go line by line: readScreenLines has forEachRecordLine split a line into items,
 * readWith picks a reader by the first word, and that reader takes the rest through the cursor
 * at_. The cursor only moves forward, so calls must follow the order in which the line is written,
 * and leftover items are noticed only if the reader calls end() or reads until atEnd(). Tables
 * bypass items: readTable cuts its lines at tabs directly.
 */
#include "toolkit/Records.h"

#include <charconv>
#include <cmath>

namespace lex {

// Splits the whole line before anything is read, so a missing closing quote is reported even when
// the items before it are good. A quote counts only at the start of an item and has no escape:
// ab"c is one word, while "a""b" is two quoted items.
RecordLine::RecordLine(std::string_view record, int line, std::string_view text) : record_(record), line_(line)
{
    std::size_t p = 0;
    while (p < text.size()) {
        if (text[p] == ' ' || text[p] == '\t') {
            ++p;
            continue;
        }
        if (text[p] == '"') {
            std::size_t end = text.find('"', p + 1);
            if (end == std::string_view::npos)
                fail("unterminated quote");
            items_.push_back({std::string(text.substr(p + 1, end - p - 1)), true});
            p = end + 1;
        } else {
            std::size_t end = text.find_first_of(" \t", p);
            if (end == std::string_view::npos)
                end = text.size();
            // An unquoted item has at least one character, since p stands on neither a blank nor a
            // quote; isComment() relies on this when it looks at text[0].
            items_.push_back({std::string(text.substr(p, end - p)), false});
            p = end;
        }
    }
}

void failRecordLine(std::string_view record, int line, const std::string& what)
{
    throw RecordError(std::string(record) + ", line " + std::to_string(line) + ": " + what);
}

void RecordLine::fail(const std::string& what) const
{
    failRecordLine(record_, line_, what);
}

// The reference points into items_, which does not change after construction, so it stays good
// while later items are read.
const std::string& RecordLine::word()
{
    if (atEnd() || items_[at_].quoted)
        fail("a keyword or number is missing");
    return items_[at_++].text;
}

std::string RecordLine::quoted()
{
    if (atEnd() || !items_[at_].quoted)
        fail("a quoted text is missing");
    return items_[at_++].text;
}

// from_chars ignores the locale and stops at the first character it cannot use, so the end is
// compared too: 12px is refused, not read as 12. It does accept inf and nan, and the range test is
// a negated <= because comparing NaN gives false.
double RecordLine::number()
{
    const std::string& s = word();
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size())
        fail("not a number: " + inputPrefix(s));
    // Positions, sizes and counts: anything beyond this is a broken record, and
    // infinities or NaN would reach the painter.
    if (!(std::fabs(v) <= kLargestRecordNumber))
        fail("number out of range: " + inputPrefix(s));
    return v;
}

int RecordLine::integer()
{
    double v = number();
    if (v != std::trunc(v))
        fail("not a whole number");
    // The cast cannot overflow, because number() keeps the value within 100000 either way. Whole
    // values in other notations pass as well, such as 3.0 or 1e3.
    return static_cast<int>(v);
}

std::uint32_t RecordLine::colour()
{
    const std::string& s = word();
    std::uint32_t v = 0;
    if (s.size() != 7 || s[0] != '#')
        fail("not a colour: " + inputPrefix(s));
    // The length test keeps data() + 7 inside the string. All six digits after the # must be used:
    // #ff8000 gives 0xff8000, while #12345g stops early and is refused.
    auto [end, ec] = std::from_chars(s.data() + 1, s.data() + 7, v, 16);
    if (ec != std::errc() || end != s.data() + 7)
        fail("not a colour: " + inputPrefix(s));
    return v;
}

bool RecordLine::bold()
{
    const std::string& s = word();
    if (s == "bold")
        return true;
    if (s == "regular")
        return false;
    fail("weight must be bold or regular: " + inputPrefix(s));
}

TextRun readTextRun(RecordLine& r)
{
    TextRun run;
    run.face = r.quoted();
    run.text = r.quoted();
    return run;
}

// Runs use up the line in pairs, so no end() is needed; a face with no text after it fails in
// quoted().
TextLine readTextLine(RecordLine& r)
{
    TextLine t;
    t.x = r.number();
    t.y = r.number();
    t.size = r.number();
    t.bold = r.bold();
    t.colour = r.colour();
    t.stretch = r.number();
    if (t.size <= 0 || t.stretch <= 0)
        r.fail("size and stretch must be positive");
    while (!r.atEnd())
        t.runs.push_back(readTextRun(r));
    if (t.runs.empty())
        r.fail("a text needs a face and its text");
    return t;
}

FieldLine readFieldLine(RecordLine& r)
{
    FieldLine f;
    f.variable = r.word();
    f.left = r.number();
    f.top = r.number();
    f.width = r.number();
    f.height = r.number();
    f.face = r.quoted();
    f.size = r.number();
    f.bold = r.bold();
    f.colour = r.colour();
    r.end();
    return f;
}

namespace {

void readButtonPlace(RecordLine& r, ButtonLine& b)
{
    b.cx = r.number();
    b.cy = r.number();
    b.diameter = r.number();
    if (b.diameter <= 0)
        r.fail("diameter must be positive");
}

}  // namespace

// The shape word decides which items follow. A hover button has no place of its own, so its cx, cy
// and diameter stay 0.
ButtonLine readButtonLine(RecordLine& r)
{
    ButtonLine b;
    b.id = r.word();
    const std::string shape = r.word();
    if (shape == "arrow") {
        b.shape = ButtonLine::Shape::Arrow;
        b.direction = r.word();
        readButtonPlace(r, b);
    } else if (shape == "disc") {
        b.shape = ButtonLine::Shape::Disc;
        b.colour = r.colour();
        const std::string outline = r.word();
        if (outline != "outline" && outline != "plain")
            r.fail("a disc is outline or plain");
        b.outline = outline == "outline";
        readButtonPlace(r, b);
    } else if (shape == "hover") {
        b.shape = ButtonLine::Shape::Hover;
        b.colour = r.colour();
    } else {
        r.fail("unknown button shape " + inputPrefix(shape));
    }
    r.end();
    return b;
}

// The word is consumed before the reader runs, so a reader for a prefix can call readWith again on
// what follows. A line that starts with a quoted text fails in word().
void readWith(RecordLine& r, const LineReaders& readers)
{
    const std::string& key = r.word();
    auto reader = readers.find(key);
    if (reader == readers.end())
        r.fail("unknown element " + inputPrefix(key));
    reader->second(r);
}

void readScreenLines(std::string_view text, std::string_view record, const LineReaders& readers)
{
    forEachRecordLine(text, record, [&](RecordLine& r) { readWith(r, readers); });
}

void RecordLine::end()
{
    if (!atEnd())
        fail("unexpected \"" + inputPrefix(items_[at_].text) + "\"");
}

// A line either becomes a row or throws, which is why rows.size() + 1 is the line number. The loop
// stops at p == text.size(), so a final newline adds no row, but a blank line elsewhere is a row
// of one empty cell, refused unless columns is 1.
std::vector<std::vector<std::string>> readTable(std::string_view text, std::string_view record, std::size_t columns)
{
    std::vector<std::vector<std::string>> rows;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t end = text.find('\n', p);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(p, end - p);
        p = end + 1;
        const int lineNo = static_cast<int>(rows.size()) + 1;
        if (line.find('\r') != std::string_view::npos)
            failRecordLine(record, lineNo, "a carriage return");
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (;;) {
            std::size_t tab = line.find('\t', start);
            // Empty cells are kept: two tabs in a row give an empty cell between them. With no tab
            // left, npos as the length takes the rest of the line.
            cells.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        if (cells.size() != columns)
            failRecordLine(record, lineNo,
                           "expected " + std::to_string(columns) + " texts separated by tabs, found "
                               + std::to_string(cells.size()));
        rows.push_back(std::move(cells));
    }
    if (rows.empty())
        throw RecordError(std::string(record) + " is empty");
    return rows;
}

void forEachRecordLine(std::string_view text, std::string_view record, const std::function<void(RecordLine&)>& each)
{
    std::size_t p = 0;
    int lineNo = 0;
    while (p <= text.size()) {
        // Blank and comment lines are counted too, so a fault names the line as an editor shows
        // it.
        ++lineNo;
        std::size_t end = text.find('\n', p);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(p, end - p);
        p = end + 1;
        // Accepts CRLF line ends; a carriage return left here would stick to the last word.
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        RecordLine line(record, lineNo, raw);
        // Items are split before this test, so an unclosed quote is a fault even on a comment
        // line.
        if (line.atEnd() || line.isComment())
            continue;
        each(line);
    }
}

}  // namespace lex
