/*
 * Splits a text record into lines and each line into words and quoted texts, which a callback
 * reads in order. forEachRecordLine builds one RecordLine per line, and its constructor does all
 * the splitting. The typed readers then take the next item through word() or quoted(), which move
 * the position on. What does not fit ends in fail(), which throws RecordError with the record and
 * line.
 */
#include "player/Records.h"

#include <charconv>

namespace lex {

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
            // A quote counts only where an item starts: a"b c" splits into the words a"b and c".
            std::size_t end = text.find_first_of(" \t", p);
            if (end == std::string_view::npos)
                end = text.size();
            items_.push_back({std::string(text.substr(p, end - p)), false});
            p = end;
        }
    }
}

void RecordLine::fail(const std::string& what) const
{
    throw RecordError(record_ + ", line " + std::to_string(line_) + ": " + what);
}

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

double RecordLine::number()
{
    const std::string& s = word();
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be used up: 12x stops at the x and is refused.
    if (ec != std::errc() || end != s.data() + s.size())
        fail("not a number: " + s);
    return v;
}

int RecordLine::integer()
{
    double v = number();
    if (v != static_cast<int>(v))
        fail("not a whole number");
    return static_cast<int>(v);
}

std::uint32_t RecordLine::colour()
{
    const std::string& s = word();
    std::uint32_t v = 0;
    // Checked first, so that the six digits read below exist; #ff8000 gives 0xff8000.
    if (s.size() != 7 || s[0] != '#')
        fail("not a colour: " + s);
    auto [end, ec] = std::from_chars(s.data() + 1, s.data() + 7, v, 16);
    if (ec != std::errc() || end != s.data() + 7)
        fail("not a colour: " + s);
    return v;
}

bool RecordLine::bold()
{
    const std::string& s = word();
    if (s == "bold")
        return true;
    if (s == "regular")
        return false;
    fail("weight must be bold or regular: " + s);
}

// forEachRecordLine does not call this; a callback calls it after its last item to refuse extra
// ones.
void RecordLine::end()
{
    if (!atEnd())
        fail("unexpected \"" + items_[at_].text + "\"");
}

void forEachRecordLine(std::string_view text, std::string_view record, const std::function<void(RecordLine&)>& each)
{
    std::size_t p = 0;
    int lineNo = 0;
    // The last line sets p to size + 1, which ends the loop; a closing newline gives one more
    // empty line, skipped below.
    while (p <= text.size()) {
        ++lineNo;
        std::size_t end = text.find('\n', p);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(p, end - p);
        p = end + 1;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        RecordLine line(record, lineNo, raw);
        if (line.atEnd() || line.isComment())
            continue;
        each(line);
    }
}

}  // namespace lex
