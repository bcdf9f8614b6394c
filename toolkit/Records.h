#pragma once
// Reading the text records a movie carries (word tables, screen
// descriptions).  Plain C++, shared by every activity's rules; every fault
// is a RecordError naming the record and the line.

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lex {

class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest number a record may hold, either sign.
inline constexpr double kLargestRecordNumber = 100000;

// One line of a description record: words and "quoted texts" separated by
// spaces or tabs.  Each reader takes the next item or throws.
class RecordLine {
public:
    RecordLine(std::string_view record, int line, std::string_view text);

    bool atEnd() const { return at_ >= items_.size(); }
    const std::string& word();  // a keyword or number
    std::string quoted();       // a text in double quotes, kept exactly
    double number();
    int integer();
    std::uint32_t colour();  // #rrggbb
    bool bold();             // "bold" or "regular"
    void end();              // nothing may follow
    int line() const { return line_; }
    [[noreturn]] void fail(const std::string& what) const;

private:
    struct Item {
        std::string text;
        bool quoted = false;
    };
    friend void forEachRecordLine(std::string_view, std::string_view, const std::function<void(RecordLine&)>&);
    bool isComment() const { return !items_.empty() && !items_[0].quoted && items_[0].text[0] == '#'; }

    std::string record_;
    int line_;
    std::vector<Item> items_;
    std::size_t at_ = 0;
};

// A run of a text: drawn in one face, after the runs before it.
struct TextRun {
    std::string face;
    std::string text;
};

// "<face>" "<text>"
TextRun readTextRun(RecordLine& r);

// The rest of a screen description's `text` line, the text placed by the
// left end of its baseline:
//   <x> <y> <size> bold|regular #rrggbb <stretch> "<face>" "<text>" ...
// size and stretch positive, at least one run.
struct TextLine {
    double x = 0, y = 0;
    double size = 0;  // pixel height
    bool bold = false;
    std::uint32_t colour = 0;  // 0xrrggbb
    double stretch = 1;        // horizontal scale of the glyphs
    std::vector<TextRun> runs;
};
TextLine readTextLine(RecordLine& r);

// The rest of a `field` line, a one-line field showing a variable:
//   <variable> <left> <top> <width> <height> "<face>" <size> bold|regular #rrggbb
struct FieldLine {
    std::string variable;
    double left = 0, top = 0, width = 0, height = 0;
    std::string face;
    double size = 0;  // pixel height
    bool bold = false;
    std::uint32_t colour = 0;  // 0xrrggbb
};
FieldLine readFieldLine(RecordLine& r);

// The rest of a `button` line: its id, then how it is drawn,
//   arrow left|right|up|down <cx> <cy> <diameter>
//   disc #rrggbb outline|plain <cx> <cy> <diameter>
//   hover #rrggbb    (drawn by its labels alone, in this colour under the pointer)
// The diameter is positive.
struct ButtonLine {
    enum class Shape { Arrow, Disc, Hover } shape = Shape::Arrow;
    std::string id;
    std::string direction;     // an arrow's
    std::uint32_t colour = 0;  // a disc's fill, or the labels' colour under the pointer
    bool outline = true;       // a disc's
    double cx = 0, cy = 0, diameter = 0;
};
ButtonLine readButtonLine(RecordLine& r);

// Reads the rest of a line, once its first word has named the reader.
using LineReader = std::function<void(RecordLine&)>;
using LineReaders = std::map<std::string, LineReader, std::less<>>;

// Reads every line of a screen description (assets/README.md) with the
// reader its first word names; any other first word is refused.
void readScreenLines(std::string_view text, std::string_view record, const LineReaders& readers);
// Reads the next word of the line and hands the rest to the reader it names:
// how a line that is a prefix (`if`, `label`) reads what follows it.
void readWith(RecordLine& r, const LineReaders& readers);

// A tab-separated table (UTF-8, every space kept): one row per line, row i
// on line i + 1, each of exactly `columns` texts.  A final newline ends the
// last row; an empty table, a row of another width or a carriage return is
// refused.
std::vector<std::vector<std::string>> readTable(std::string_view text, std::string_view record, std::size_t columns);

// What a message quotes of a text it refuses: its first 32 characters, then
// "..." where it goes on.  A message box holding a whole field of a record,
// megabytes of it, would take minutes to lay out.
inline std::string inputPrefix(std::string_view text)
{
    constexpr int kShown = 32;
    std::size_t end = 0;
    for (int shown = 0; end < text.size() && shown < kShown; ++shown)
        do
            ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
    return end < text.size() ? std::string(text.substr(0, end)) + "..." : std::string(text);
}

// What `name` stands for among `names`; any other name is refused on the
// line as an unknown `what` ("unknown button ...").
template <typename Value>
Value valueNamed(const RecordLine& r, const std::map<std::string, Value>& names, std::string_view what,
                 const std::string& name)
{
    const auto it = names.find(name);
    if (it == names.end())
        r.fail("unknown " + std::string(what) + " " + inputPrefix(name));
    return it->second;
}

// A fault on a line of a record: "<record>, line <line>: <what>".
[[noreturn]] void failRecordLine(std::string_view record, int line, const std::string& what);

// Calls `each` for every line that is neither empty nor a "#" comment.
void forEachRecordLine(std::string_view text, std::string_view record, const std::function<void(RecordLine&)>& each);

}  // namespace lex
