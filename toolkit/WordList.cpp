#include "toolkit/WordList.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "toolkit/TextDecoding.h"

namespace lex::words {

namespace {

using text::utf8At;

struct Column {
    std::string_view en, zh;
    std::vector<std::string_view> names;  // what a header row may call it, lower case
};

const Column kHeadword{
    "headword",
    "单词",
    {"headword", "word", "words", "english", "vocabulary", "单词", "英文", "英语", "词汇", "英文单词"}};
const Column kGloss{"gloss",
                    "释义",
                    {"gloss", "meaning", "meanings", "chinese", "chinese meaning", "translation", "definition", "释义",
                     "中文", "词义", "意思", "解释", "中文释义", "中文意思", "汉语意思", "含义", "翻译", "词性及释义"}};
const Column kPuzzle{"puzzle line", "填空行", {"puzzle line", "puzzle", "填空行", "填空"}};
const Column kClipKey{"clip key", "读音名", {"clip key", "clip", "sound", "读音名", "读音", "发音"}};

std::vector<const Column*> columnsOf(Columns columns)
{
    switch (columns) {
    case Columns::Acquaintance:
        return {&kHeadword, &kGloss};
    case Columns::LetterShoot:
        return {&kHeadword, &kPuzzle};
    case Columns::Level1Game:
        return {&kHeadword, &kClipKey, &kGloss};
    }
    return {&kHeadword, &kGloss};
}

std::string hex(char32_t c)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "U+";
    bool started = false;
    for (int shift = 20; shift >= 0; shift -= 4) {
        const unsigned d = (c >> shift) & 0xF;
        if (d || started || shift <= 12) {
            out += digits[d];
            started = true;
        }
    }
    return out;
}

// Throws the problem; `column` null for the file or row as a whole.
class Refuser {
public:
    explicit Refuser(const std::string& file) : file_(file) { }
    [[noreturn]] void fail(int row, const Column* column, std::string en, std::string zh) const
    {
        WordListProblem p;
        p.file = file_;
        p.row = row;
        if (column) {
            p.column = std::string(column->en);
            p.columnZh = std::string(column->zh);
        }
        p.reason = std::move(en);
        p.reasonZh = std::move(zh);
        throw WordListError(std::move(p));
    }

private:
    const std::string& file_;
};

// Code points that look like nothing or like a space, and so make a file
// name that differs from what the teacher sees.
bool isInvisible(char32_t c)
{
    return c == 0x00A0 || c == 0x00AD || c == 0x034F || c == 0x061C || c == 0x115F || c == 0x1160 || c == 0x1680
        || c == 0x180E || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F)
        || c == 0x3164 || c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE0FFF);
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string asciiLower(std::string_view s)
{
    std::string out(s);
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return out;
}

std::string_view trimSpaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool onlySpaces(std::string_view s)
{
    return trimSpaces(s).empty();
}

// The whole text's code points are checked once: nothing but text and the
// three line characters.
void refuseNonText(const Refuser& refuse, std::string_view text)
{
    int line = 1;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (b == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n')
                ++line;
            ++i;
            continue;
        }
        std::size_t n = 1;
        const char32_t c = b < 0x80 ? b : utf8At(text, i, &n);
        if (c == 0)
            refuse.fail(line, nullptr,
                        "a zero byte: this file is not text (a spreadsheet or a document?). Save the list as text, "
                        "CSV or tab-separated",
                        "含有零字节：这不是文本文件（是表格或文档吗？）。请把词表另存为文本（CSV 或制表符分隔）");
        if (c != '\t' && isControl(c))
            refuse.fail(line, nullptr,
                        "a control character (" + hex(c)
                            + "), which is not text. Save the list as text, CSV or "
                              "tab-separated",
                        "含有控制字符（" + hex(c) + "），不是文本。请把词表另存为文本（CSV 或制表符分隔）");
        i += n;
    }
}

constexpr std::size_t kMostCells = 1000;

// One record of the file: its fields and the line it starts on.
struct Record {
    std::vector<std::string> fields;
    int line = 0;
};

// Splits text into records, tab-separated or CSV.  Stops with a refusal
// past kMaxListRows non-blank records, so a list costs what its bytes do.
class Splitter {
public:
    Splitter(std::string_view text, bool csv) : text_(text), csv_(csv) { }

    // The next record, false at the end.
    bool next(Record& record, const Refuser& refuse)
    {
        if (at_ >= text_.size())
            return false;
        record.fields.clear();
        record.line = line_;
        std::string field;
        bool quoted = false;  // inside a quoted CSV field
        bool wasQuoted = false;
        bool afterQuote = false;  // a quoted field's closing quote has been read
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (quoted) {
                if (c == '"') {
                    if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                        field += '"';
                        at_ += 2;
                        continue;
                    }
                    quoted = false;
                    afterQuote = true;
                    ++at_;
                    continue;
                }
                if (c == '\n' || c == '\r') {
                    // Kept, so that the cell is refused by its column.
                    countLineEnd();
                    field += '\n';
                    continue;
                }
                ++at_;
                field += c;
                continue;
            }
            if (c == '\n' || c == '\r') {
                countLineEnd();
                break;
            }
            ++at_;
            if (c == (csv_ ? ',' : '\t')) {
                // A spreadsheet writes a few empty cells past the last column;
                // a line of nothing but separators must not cost a cell each.
                if (record.fields.size() == kMostCells)
                    refuse.fail(record.line, nullptr, "a row has more than " + std::to_string(kMostCells) + " cells",
                                "一行超过 " + std::to_string(kMostCells) + " 个单元格");
                record.fields.push_back(std::move(field));
                field.clear();
                wasQuoted = afterQuote = false;
                continue;
            }
            if (c == '"' && !wasQuoted && field.empty() && (csv_ || closesOnItsLine())) {
                quoted = wasQuoted = true;
                continue;
            }
            if (afterQuote) {
                if (c == ' ')
                    continue;
                refuse.fail(record.line, nullptr,
                            "a quoted cell is followed by more text before the next comma: a quote inside a cell is "
                            "written twice (\"\")",
                            "带引号的单元格后、逗号前还有文字：单元格里的引号要写成两个（\"\"）");
            }
            field += c;
        }
        if (quoted)
            refuse.fail(record.line, nullptr, "a quote (\") opens a cell that is never closed",
                        "单元格的引号（\"）没有配对的结束引号");
        record.fields.push_back(std::move(field));
        return true;
    }

private:
    // A spreadsheet saving tab-separated text quotes a cell that holds a
    // tab or a quote, as in CSV; a quote typed by hand is kept as it stands.
    // The cell opened at at_ is such a quote when its closing quote ends it
    // on its line.  The scans that come to nothing cost at most the text's
    // length in all; past that, a quote is kept as typed.
    bool closesOnItsLine()
    {
        for (std::size_t i = at_; i < text_.size() && scanned_ < text_.size(); ++i, ++scanned_) {
            const char c = text_[i];
            if (c == '\n' || c == '\r')
                return false;
            if (c != '"')
                continue;
            if (i + 1 < text_.size() && text_[i + 1] == '"') {
                ++i;
                continue;
            }
            return i + 1 == text_.size() || std::string_view("\t\r\n").find(text_[i + 1]) != std::string_view::npos;
        }
        return false;
    }

    void countLineEnd()
    {
        if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n')
            ++at_;
        ++at_;
        ++line_;
    }

    std::string_view text_;
    bool csv_;
    std::size_t at_ = 0;
    int line_ = 1;
    std::size_t scanned_ = 0;
};

// CSV when the first non-blank line has a comma outside quotes and no tab
// outside quotes.
bool looksLikeCsv(std::string_view text)
{
    std::size_t at = text.find_first_not_of(" \r\n");
    if (at == std::string_view::npos)
        return false;
    bool inQuotes = false;
    std::size_t commas = 0, tabs = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && (c == '\n' || c == '\r'))
            break;
        else if (!inQuotes && c == ',')
            ++commas;
        else if (!inQuotes && c == '\t')
            ++tabs;
    }
    return commas > 0 && tabs == 0;
}

// The file line of a byte offset into the undecoded bytes.
int lineOfOffset(std::string_view bytes, std::size_t offset, std::string_view encoding)
{
    int line = 1;
    if (encoding.substr(0, 6) == "UTF-16") {
        const bool little = encoding == "UTF-16LE";
        for (std::size_t i = 2; i + 1 < offset && i + 1 < bytes.size(); i += 2) {
            const unsigned char a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
            if ((little ? a : b) == '\n' && (little ? b : a) == 0)
                ++line;
        }
        return line;
    }
    // In UTF-8 and GB 18030 a line feed byte is never part of a character.
    const auto before = bytes.substr(0, std::min(offset, bytes.size()));
    return line + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
}

bool isBlank(const Record& r)
{
    return std::all_of(r.fields.begin(), r.fields.end(),
                       [](const std::string& f) { return f.find_first_not_of(" \t") == std::string::npos; });
}

bool namesColumn(const Column& column, std::string_view cell)
{
    const std::string name = asciiLower(trimSpaces(cell));
    return std::find(column.names.begin(), column.names.end(), name) != column.names.end();
}

bool isReservedDeviceName(std::string_view word)
{
    // Windows keeps these for devices, whatever follows a dot: "con.mp3" cannot be made.
    std::string stem = asciiLower(word.substr(0, word.find('.')));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    static const std::array<std::string_view, 4> plain = {"con", "prn", "aux", "nul"};
    if (std::find(plain.begin(), plain.end(), stem) != plain.end())
        return true;
    return stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0) && stem[3] >= '1'
        && stem[3] <= '9';
}

// A headword (or clip key) names a clip's file, sounds/<word>.mp3, and
// comes from outside: it must be a plain, portable file name that looks
// like what the teacher typed.
void checkFileName(const Refuser& refuse, int row, const Column& column, std::string_view word)
{
    const std::string q = quoteField(word);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t n = 1;
        const char32_t c = utf8At(word, i, &n);
        ++characters;
        if (c == '\t')
            refuse.fail(row, &column, q + " holds a tab", q + " 中含有制表符");
        if (c == '\n' || c == '\r')
            refuse.fail(row, &column, q + " holds a line end", q + " 中含有换行");
        if (c == 0x3000)
            refuse.fail(row, &column, q + " holds a full-width space (U+3000): type an ordinary space, or none",
                        q + " 中含有全角空格（U+3000）：请改用半角空格，或删去");
        if (isInvisible(c))
            refuse.fail(row, &column, q + " holds an invisible character (" + hex(c) + "): delete it",
                        q + " 中含有看不见的字符（" + hex(c) + "）：请删去");
        if (c == '/' || c == '\\')
            refuse.fail(row, &column,
                        q + " holds \"" + std::string(1, static_cast<char>(c))
                            + "\", which a file name cannot: the word's sound is the file sounds/<word>.mp3",
                        q + " 中含有“" + std::string(1, static_cast<char>(c))
                            + "”，文件名中不能有它：单词的读音是文件 sounds/<单词>.mp3");
        if (c < 0x80 && std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos)
            refuse.fail(row, &column,
                        q + " holds \"" + std::string(1, static_cast<char>(c))
                            + "\", which Windows does not allow in a file name: the word's sound is the file "
                              "sounds/<word>.mp3",
                        q + " 中含有“" + std::string(1, static_cast<char>(c))
                            + "”，Windows 的文件名中不能有它：单词的读音是文件 sounds/<单词>.mp3");
        i += n;
    }
    if (word.front() == ' ')
        refuse.fail(row, &column, q + " starts with a space: delete it", q + " 开头有空格：请删去");
    if (word.back() == ' ')
        refuse.fail(row, &column, q + " ends with a space: delete it", q + " 结尾有空格：请删去");
    if (word.front() == '.')
        refuse.fail(row, &column, q + " starts with a dot, which hides a file or leaves its folder",
                    q + " 以点开头：这样的文件名会被隐藏，或指向别的文件夹");
    if (isReservedDeviceName(word))
        refuse.fail(row, &column,
                    q + " is a name Windows keeps for a device: no file can be called "
                        + quoteField(std::string(word) + ".mp3"),
                    q + " 是 Windows 留给设备的名字，不能用作文件名 " + quoteField(std::string(word) + ".mp3"));
    if (characters > kMaxHeadwordCharacters)
        refuse.fail(row, &column, q + " is longer than " + std::to_string(kMaxHeadwordCharacters) + " characters",
                    q + " 超过 " + std::to_string(kMaxHeadwordCharacters) + " 个字符");
}

// A headword is spoken, and read by the student, as English: the voice says
// nothing for a Chinese character or a full-width letter, and a list whose
// columns were swapped would teach glosses as words.
void checkEnglish(const Refuser& refuse, int row, std::string_view word)
{
    const std::string q = quoteField(word);
    for (std::size_t i = 0; i < word.size();) {
        std::size_t n = 1;
        const char32_t c = utf8At(word, i, &n);
        const std::string glyph(word.substr(i, n));
        if (c >= 0xFF01 && c <= 0xFF5E)
            refuse.fail(row, &kHeadword,
                        q + " holds the full-width \"" + glyph
                            + "\": type the word with the input method in English (half-width) mode",
                        q + " 中含有全角字符“" + glyph + "”：请在输入法的英文（半角）状态下输入单词");
        const bool chinese = (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3001 && c <= 0x31FF)
            || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF)
            || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF5F && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
        if (chinese)
            refuse.fail(row, &kHeadword,
                        q + " holds the Chinese character or punctuation \"" + glyph
                            + "\": the headword is the English word alone, its gloss comes in the next column",
                        q + " 中含有汉字或中文标点“" + glyph + "”：单词一列只写英文单词，释义写在后面一列");
        i += n;
    }
}

// The code points of valid UTF-8 text.
std::u32string codePoints(std::string_view s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        out += utf8At(s, i, &n);
        i += n;
    }
    return out;
}

bool isAsciiLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "bl_ck 街区" for "block": the headword with one letter replaced by "_",
// one space, then the gloss.
void checkPuzzleLine(const Refuser& refuse, int row, std::string_view headword, std::string_view line)
{
    const std::string q = quoteField(line);
    const std::string example = " (for \"block\": \"bl_ck 街区\")";
    const std::string exampleZh = "（例如 block：“bl_ck 街区”）";
    if (headword.find('_') != std::string_view::npos)
        refuse.fail(row, &kHeadword,
                    quoteField(headword) + " holds \"_\", which the puzzle line keeps for the missing letter",
                    quoteField(headword) + " 中含有“_”，而填空行用“_”表示缺的字母");
    const std::u32string word = codePoints(headword);
    const std::u32string puzzle = codePoints(line);
    std::size_t gaps = 0;
    bool sameOtherwise = puzzle.size() >= word.size();
    for (std::size_t i = 0; sameOtherwise && i < word.size(); ++i) {
        if (puzzle[i] == word[i])
            continue;
        if (puzzle[i] == U'_' && isAsciiLetter(word[i]))
            ++gaps;
        else
            sameOtherwise = false;
    }
    if (!sameOtherwise || gaps != 1)
        refuse.fail(row, &kPuzzle,
                    q + " does not start with " + quoteField(headword) + " with exactly one letter replaced by \"_\""
                        + example,
                    q + " 开头不是把 " + quoteField(headword) + " 的恰好一个字母换成“_”" + exampleZh);
    if (puzzle.size() == word.size())
        refuse.fail(row, &kPuzzle, q + " has no gloss: add one space and the gloss after the word" + example,
                    q + " 没有释义：请在单词后加一个空格和释义" + exampleZh);
    if (puzzle[word.size()] != U' ')
        refuse.fail(row, &kPuzzle, q + " needs one space between the word and the gloss" + example,
                    q + " 的单词和释义之间要有一个空格" + exampleZh);
    if (puzzle.size() == word.size() + 1 || puzzle[word.size() + 1] == U' ')
        refuse.fail(row, &kPuzzle, q + " needs exactly one space, then the gloss" + example,
                    q + " 的单词后要恰好一个空格，然后是释义" + exampleZh);
}

}  // namespace

WordListError::WordListError(WordListProblem problem)
    : std::runtime_error(describe(problem)), problem_(std::move(problem))
{
}

const WordListProblem& WordListError::problem() const
{
    return problem_;
}

std::vector<ColumnName> columnNames(Columns columns)
{
    std::vector<ColumnName> out;
    for (const Column* c : columnsOf(columns))
        out.push_back({c->en, c->zh});
    return out;
}

std::string quoteField(std::string_view text)
{
    std::size_t at = 0;
    std::size_t characters = 0;
    while (at < text.size() && characters < kQuotedCharacters) {
        std::size_t n = 1;
        utf8At(text, at, &n);
        at += n;
        ++characters;
    }
    // A tab or a line end would break the message's own line: shown as the teachers' guide shows a tab.
    std::string out = "\"";
    for (char c : text.substr(0, at))
        out += c == '\t' ? "⇥" : c == '\n' || c == '\r' ? "↵" : std::string(1, c);
    if (at < text.size())
        out += "…";
    return out + "\"";
}

std::string describe(const WordListProblem& p)
{
    std::string en = p.file;
    std::string zh = p.file;
    if (p.row > 0) {
        en += ", row " + std::to_string(p.row);
        zh += "，第 " + std::to_string(p.row) + " 行";
    }
    if (!p.column.empty()) {
        en += ", " + p.column;
        zh += "，" + p.columnZh;
    }
    // Each line a sentence of its own: the error display would end the
    // Chinese one with an English full stop.
    auto ended = [](std::string text, std::string_view stop) {
        if (text.size() < stop.size() || text.compare(text.size() - stop.size(), stop.size(), stop) != 0)
            text += stop;
        return text;
    };
    return ended(en + ": " + p.reason, ".") + "\n" + ended(zh + "：" + p.reasonZh, "。");
}

std::optional<Columns> columnsOfActivity(std::string_view activity)
{
    if (activity == "acquaintance")
        return Columns::Acquaintance;
    if (activity == "lettershoot")
        return Columns::LetterShoot;
    if (activity == "level1game")
        return Columns::Level1Game;
    return std::nullopt;
}

std::string toTsv(const WordList& list)
{
    std::string out;
    for (const auto& row : list.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i)
                out += '\t';
            out += row[i];
        }
        out += '\n';
    }
    return out;
}

namespace {

// Refuses a row with a cell past the last column.
[[noreturn]] void refuseExtraColumn(const Refuser& refuse, int row, const std::vector<const Column*>& layout,
                                    const std::vector<std::string>& fields, bool csv)
{
    std::string names, namesZh;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        names += (i ? ", " : "") + std::string(layout[i]->en);
        namesZh += (i ? "、" : "") + std::string(layout[i]->zh);
    }
    // What a teacher's list most often holds too many of: a column of
    // numbers in front, or a comma inside a gloss a CSV file left unquoted.
    std::string hint, hintZh;
    if (fields[0].find_first_of("0123456789") != std::string::npos
        && fields[0].find_first_not_of("0123456789. ") == std::string::npos) {
        hint = "; the first cell, " + quoteField(fields[0])
            + ", is a number: the headword comes first, so delete the column of numbers";
        hintZh = "；第一格 " + quoteField(fields[0]) + " 是序号：第一列应是单词，请删去序号这一列";
    } else if (csv) {
        hint = "; in a CSV file a cell with a comma in it is put in quotes (\"adj.好的,优良的\")";
        hintZh = "；CSV 文件中含逗号的单元格要加引号（\"adj.好的,优良的\"）";
    }
    refuse.fail(row, nullptr,
                "a row has " + std::to_string(layout.size()) + " columns (" + names
                    + "); this one has more: " + quoteField(fields[layout.size()]) + hint,
                "每行有 " + std::to_string(layout.size()) + " 列（" + namesZh + "）；这一行多出了 "
                    + quoteField(fields[layout.size()]) + hintZh);
}

// Every column there, none empty, and no tab or line end inside a cell past the headword.
void checkCells(const Refuser& refuse, int row, const std::vector<const Column*>& layout,
                const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Column& column = *layout[i];
        if (i >= fields.size()) {
            // The cells there hold the whole row: say what separates the columns.
            const std::string before(layout[i - 1]->en), beforeZh(layout[i - 1]->zh);
            if (fields.back().find("，") != std::string::npos)
                refuse.fail(row, &column,
                            "is missing: the row has a Chinese comma \"，\"; put a tab or an English comma \",\" "
                            "between the "
                                + before + " and the " + std::string(column.en),
                            "缺少这一列：这一行用的是中文逗号“，”；" + beforeZh + "和" + std::string(column.zh)
                                + "之间要用制表符（Tab）或英文逗号“,”分隔");
            refuse.fail(row, &column,
                        "is missing: put a tab between the " + before + " and the " + std::string(column.en)
                            + " (in a CSV file, a comma)",
                        "缺少这一列：" + beforeZh + "和" + std::string(column.zh)
                            + "之间要用制表符（Tab）分隔（CSV 文件用逗号）");
        }
        if (onlySpaces(fields[i]))
            refuse.fail(row, &column, fields[i].empty() ? "is empty" : "holds only spaces",
                        fields[i].empty() ? "是空的" : "只有空格");
        if (i > 0 && fields[i].find_first_of("\t\r\n") != std::string::npos)
            refuse.fail(row, &column, quoteField(fields[i]) + " holds a tab or a line end inside its cell",
                        quoteField(fields[i]) + " 的单元格里有制表符或换行");
    }
}

// A headword not on an earlier row, in any capitals: the clips are named by it.
void checkHeadwordIsNew(const Refuser& refuse, int row, const std::string& headword,
                        std::unordered_map<std::string, int>& headwords, const WordList& list)
{
    auto [seen, isNew] = headwords.emplace(asciiLower(headword), row);
    if (!isNew) {
        const std::string& other = list.rows[static_cast<std::size_t>(
            std::find(list.lines.begin(), list.lines.end(), seen->second) - list.lines.begin())][0];
        if (other == headword)
            refuse.fail(row, &kHeadword, quoteField(headword) + " is also on row " + std::to_string(seen->second),
                        quoteField(headword) + " 与第 " + std::to_string(seen->second) + " 行重复");
        refuse.fail(row, &kHeadword,
                    quoteField(headword) + " is also on row " + std::to_string(seen->second) + " as "
                        + quoteField(other) + ": the sounds' file names do not tell capitals apart",
                    quoteField(headword) + " 与第 " + std::to_string(seen->second) + " 行的 " + quoteField(other)
                        + " 重复：读音文件名不分大小写");
    }
}

}  // namespace

WordList readWordList(Columns columns, const std::string& file, std::string_view bytes)
{
    const Refuser refuse(file);
    if (bytes.size() > kMaxListBytes)
        // Said without the file's size: a list found at run time is read no further than one byte past the bound.
        refuse.fail(0, nullptr,
                    "the file is larger than 1 MB (" + std::to_string(kMaxListBytes)
                        + " bytes), the most a word list may hold: split the list",
                    "文件大于 1 MB（" + std::to_string(kMaxListBytes) + " 字节），超过了词表的上限：请把词表分成几个");
    text::Undecodable why;
    auto decoded = text::decode(bytes, &why);
    if (!decoded) {
        refuse.fail(
            lineOfOffset(bytes, why.offset, why.tried), nullptr,
            "these bytes are no text: not UTF-8, not UTF-16 with a byte-order mark, not GBK or GB 18030. "
            "Save the list as UTF-8 text",
            "这些字节不是文本：既不是 UTF-8，也不是带字节序标记的 UTF-16，也不是 GBK 或 GB 18030。请把词表另存为 "
            "UTF-8 文本");
    }
    WordList list;
    list.encoding = decoded->encoding;
    const std::string& text = decoded->utf8;
    refuseNonText(refuse, text);

    const auto layout = columnsOf(columns);
    const bool csv = looksLikeCsv(text);
    Splitter split(text, csv);
    Record record;
    bool first = true;
    std::unordered_map<std::string, int> headwords;  // lower case, for file systems that ignore case
    std::unordered_map<std::string, int> glosses;
    while (split.next(record, refuse)) {
        if (isBlank(record))
            continue;
        const int row = record.line;
        auto& fields = record.fields;
        if (first) {
            first = false;
            if (fields.size() >= 2 && namesColumn(*layout[0], fields[0]) && namesColumn(*layout[1], fields[1]))
                continue;
        }
        if (list.rows.size() == kMaxListRows)
            refuse.fail(row, nullptr, "more than " + std::to_string(kMaxListRows) + " words: split the list",
                        "超过 " + std::to_string(kMaxListRows) + " 个单词：请把词表分成几个");
        // A spreadsheet writes empty cells past the last column of every row.
        while (fields.size() > layout.size() && onlySpaces(fields.back()))
            fields.pop_back();
        if (fields.size() > layout.size())
            refuseExtraColumn(refuse, row, layout, fields, csv);
        checkCells(refuse, row, layout, fields);
        checkFileName(refuse, row, kHeadword, fields[0]);
        checkEnglish(refuse, row, fields[0]);
        checkHeadwordIsNew(refuse, row, fields[0], headwords, list);
        if (columns == Columns::LetterShoot)
            checkPuzzleLine(refuse, row, fields[0], fields[1]);
        if (columns == Columns::Level1Game) {
            checkFileName(refuse, row, kClipKey, fields[1]);
            // The match shows glosses on doors: two alike and a right door is judged wrong.
            auto [same, isNewGloss] = glosses.emplace(std::string(trimSpaces(fields[2])), row);
            if (!isNewGloss)
                refuse.fail(row, &kGloss,
                            quoteField(fields[2]) + " is also on row " + std::to_string(same->second)
                                + ": the match could not tell the two doors apart",
                            quoteField(fields[2]) + " 与第 " + std::to_string(same->second)
                                + " 行重复：配对游戏分不清这两扇门");
        }
        list.rows.push_back(std::move(fields));
        list.lines.push_back(row);
    }
    if (list.rows.empty())
        refuse.fail(0, nullptr, "the list holds no words", "词表中没有单词");
    return list;
}

}  // namespace lex::words
