#include "tools/packer/WordTables.h"

#include <map>
#include <set>
#include <vector>

#include <QFontMetricsF>
#include <QString>

#include "activities/acquaintance/Level.h"
#include "activities/lettershoot/Geometry.h"
#include "activities/lettershoot/Painter.h"
#include "activities/lettershoot/WordSet.h"
#include "activities/level1game/WordTable.h"
#include "tools/packer/MoviePacker.h"
#include "toolkit/Records.h"
#include "toolkit/StageFont.h"
#include "toolkit/TextField.h"
#include "toolkit/WordList.h"

namespace lex::words {

namespace {

struct Layout {
    std::string_view name;  // as the activity is called in errors
    std::string_view nameZh;
    Columns columns;
};

const Layout* layoutOf(std::string_view activity)
{
    static const std::map<std::string_view, Layout> layouts = {
        {"acquaintance", {"the word acquaintance", "单词认识", Columns::Acquaintance}},
        {"lettershoot", {"the letter-shooting game", "射字母游戏", Columns::LetterShoot}},
        {"level1game", {"the rolling-ball match", "滚球配对游戏", Columns::Level1Game}},
    };
    auto it = layouts.find(activity);
    return it == layouts.end() ? nullptr : &it->second;
}

// Faults the build finds past the reader's, in the reader's form.  Rows
// are counted as the list's rows; messages name the file's line.
class Reporter {
public:
    Reporter(const std::string& file, const Layout* layout, const std::vector<int>* lines = nullptr)
        : file_(file), layout_(layout), lines_(lines)
    {
    }
    [[noreturn]] void table(const std::string& what, const std::string& whatZh) const
    {
        fail(0, nullptr, what, whatZh);
    }
    [[noreturn]] void row(int row, std::size_t column, const std::string& what, const std::string& whatZh) const
    {
        fail(line(static_cast<std::size_t>(row) - 1), &column, what, whatZh);
    }
    // The file line of the list's row `index` (0-based).
    int line(std::size_t index) const
    {
        return lines_ && index < lines_->size() ? (*lines_)[index] : static_cast<int>(index) + 1;
    }

private:
    [[noreturn]] void fail(int line, const std::size_t* column, const std::string& what,
                           const std::string& whatZh) const
    {
        WordListProblem p{file_, line, "", "", what, whatZh};
        if (column && layout_) {
            const auto names = columnNames(layout_->columns);
            p.column = std::string(names[*column].en);
            p.columnZh = std::string(names[*column].zh);
        }
        throw WordTableError(std::move(p));
    }

    std::string file_;
    const Layout* layout_;
    const std::vector<int>* lines_;
};

std::string fieldName(const Layout& layout, std::size_t index)
{
    return std::string(columnNames(layout.columns)[index].en);
}

// The letter-shooting game shows the puzzle line, then the headword, in its
// word line.  A headword fits it; a puzzle line, which ends in the gloss, may
// be condensed to fit, and past the narrowest a field draws it is cut off:
// that is a warning.
void checkWordLineWidths(const Layout& layout, const Reporter& report,
                         const std::vector<std::vector<std::string>>& rows, const std::string& file,
                         std::vector<std::string>& warnings)
{
    const QFontMetricsF metrics(lettershoot::Painter::wordLineFont());
    const double room = lettershoot::kWordField.width() - kFieldGutter;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t f : {std::size_t(0), std::size_t(1)}) {
            const double width = metrics.horizontalAdvance(QString::fromStdString(rows[i][f]));
            // A puzzle line is condensed to fit, as far as the narrowest a field draws.
            if (width <= (f == 0 ? room : room / kNarrowestField))
                continue;
            const std::string what = fieldName(layout, f) + " " + quoteField(rows[i][f])
                + " is too wide for the word line: " + std::to_string(static_cast<int>(width + 0.5)) + " pixels where "
                + std::to_string(static_cast<int>(room)) + " fit";
            if (f == 0)
                report.row(static_cast<int>(i) + 1, f, what.substr(fieldName(layout, f).size() + 1),
                           quoteField(rows[i][f]) + " 太宽，单词行放不下");
            warnings.push_back(file + ", row " + std::to_string(report.line(i)) + ": " + what
                               + ", so even condensed it is cut off");
        }
    }
}

// Every headword the word acquaintance shows in a field fits the field's box,
// as the stage draws it.  A gloss may be condensed to fit its box, and past
// the narrowest a field draws it is cut off: that is a warning.
void checkFieldWidths(const Layout& layout, const Reporter& report, const acquaintance::Level& level,
                      const std::string& file, std::vector<std::string>& warnings)
{
    // Which row field each of the activity's fields shows.
    static const std::map<std::string, std::size_t> shows = {
        {"eword", 0}, {"question", 0}, {"cword", 1}, {"answer1", 1}, {"answer2", 1}, {"answer3", 1}, {"answer4", 1},
    };
    std::set<std::size_t> warnedRows;  // one warning a row, for its first field too narrow
    for (const auto& [screen, elements] : level.screens) {
        for (const auto& element : elements) {
            if (element.kind != acquaintance::Element::Kind::Field)
                continue;
            const acquaintance::Field& field = element.field;
            auto shown = shows.find(field.variable);
            if (shown == shows.end())
                continue;
            const QFontMetricsF metrics(stageFont(field.face, field.style.size, field.style.bold));
            const double room = field.width - kFieldGutter;
            for (std::size_t i = 0; i < level.words.size(); ++i) {
                const auto& word = level.words[i];
                const std::string& text = shown->second == 0 ? word.headword : word.gloss;
                const double width = metrics.horizontalAdvance(QString::fromStdString(text)) * field.style.stretch;
                // A gloss is condensed to fit, as far as the narrowest a field draws.
                if (width <= (shown->second == 0 ? room : room / kNarrowestField))
                    continue;
                const std::string what = fieldName(layout, shown->second) + " " + quoteField(text)
                    + " is too wide for its box: " + std::to_string(static_cast<int>(width + 0.5)) + " pixels where "
                    + std::to_string(static_cast<int>(room)) + " fit";
                if (shown->second == 0)
                    report.row(static_cast<int>(i) + 1, 0, what.substr(fieldName(layout, 0).size() + 1),
                               quoteField(text) + " 太宽，框里放不下");
                if (warnedRows.insert(i).second)
                    warnings.push_back(file + ", row " + std::to_string(report.line(i)) + ": " + what
                                       + ", so even condensed it is cut off");
            }
        }
    }
}

// The least number of words the level's screens name: the quiz's fixed
// choices and rotations point at words by their place in the list.
std::size_t wordsTheScreensName(std::string_view screens)
{
    std::vector<acquaintance::Word> many(kMaxListRows, acquaintance::Word{"w", "g"});
    const auto level = acquaintance::parseLevel(screens, std::move(many));
    std::size_t least = 0;
    for (const auto& f : level.fixed)
        least = std::max(least, static_cast<std::size_t>(f.index) + 1);
    for (int n : level.rotations)
        least = std::max(least, static_cast<std::size_t>(n) + 1);
    return least;
}

}  // namespace

std::vector<std::string> checkWordTable(std::string_view activity, const std::string& file, std::string_view table,
                                        std::string_view screens)
{
    std::vector<std::string> warnings;
    const Layout* layout = layoutOf(activity);
    if (!layout)
        Reporter(file, nullptr)
            .table("no word table is known for the activity \"" + std::string(activity) + "\"",
                   "活动“" + std::string(activity) + "”没有词表");
    const WordList list = readWordList(layout->columns, file, table);
    const Reporter report(file, layout, &list.lines);
    const auto& rows = list.rows;
    // The activities read what the reader made of the bytes, as the packer packs it.
    const std::string tsv = toTsv(list);
    const std::string count = std::to_string(rows.size());
    try {
        if (activity == "acquaintance") {
            auto words = acquaintance::parseWordTable(tsv);
            if (words.size() < 4)
                report.table("the list has " + count
                                 + " words; the quiz asks each word with 4 choices, so it needs at least 4",
                             "词表只有 " + count + " 个单词；测验每题有 4 个选项，至少要 4 个单词");
            const std::size_t least = wordsTheScreensName(screens);
            if (words.size() < least)
                report.table("the list has " + count + " words; " + std::string(layout->name) + "'s screens use word "
                                 + std::to_string(least) + ", so it needs at least " + std::to_string(least),
                             "词表只有 " + count + " 个单词；" + std::string(layout->nameZh) + "的画面用到第 "
                                 + std::to_string(least) + " 个单词，至少要 " + std::to_string(least) + " 个");
            const auto level = acquaintance::parseLevel(screens, std::move(words));
            checkFieldWidths(*layout, report, level, file, warnings);
        } else if (activity == "lettershoot") {
            checkWordLineWidths(*layout, report, rows, file, warnings);
            lettershoot::parseWordSet(tsv);
        } else {
            // As many words as rows: the table alone says how many.
            level1game::parseWordTable(tsv);
        }
    } catch (const RecordError& e) {
        // The activity's own reader refuses what the checks above let by.
        report.table(std::string(layout->name) + " cannot take the list: " + e.what(),
                     std::string(layout->nameZh) + "无法使用这个词表：" + e.what());
    }
    return warnings;
}

void checkLevel1GameAgainstLevel1(const std::string& level1GameFile, std::string_view level1GameTable,
                                  const std::string& level1File, std::string_view level1Table)
{
    const Layout* layout = layoutOf("level1game");
    const WordList match = readWordList(Columns::Level1Game, level1GameFile, level1GameTable);
    const WordList level1 = readWordList(Columns::Acquaintance, level1File, level1Table);
    const Reporter report(level1GameFile, layout, &match.lines);
    std::set<std::string> taught;
    for (const auto& row : level1.rows)
        taught.insert(row[0]);
    const std::string name = std::filesystem::path(level1File).filename().string();
    for (std::size_t i = 0; i < match.rows.size(); ++i) {
        const auto& row = match.rows[i];
        const int n = static_cast<int>(i) + 1;
        // A match word may be shown otherwise than level 1 spells it ("calm
        // ...down"): its row there is then the one its clip key names.
        if (!taught.count(row[0]) && !taught.count(row[1]))
            report.row(n, 0,
                       quoteField(row[0]) + " has no row in " + name + ": the match plays the words level 1 teaches",
                       quoteField(row[0]) + " 在 " + name + " 中没有对应的行：配对游戏只用第 1 关教过的单词");
        // The clips of level 1 are made from its list's headwords.
        if (!taught.count(row[1]))
            report.row(n, 1, quoteField(row[1]) + " names no clip: the clips are made from the headwords of " + name,
                       quoteField(row[1]) + " 没有对应的读音：读音是按 " + name + " 中的单词生成的");
    }
}

std::vector<std::string> checkManifestWordTables(const std::filesystem::path& manifestPath,
                                                 const std::filesystem::path& level1Table)
{
    const pack::Manifest manifest = pack::readManifest(manifestPath);
    if (manifest.activity.empty())
        return {};
    std::filesystem::path table;
    std::string screens;
    for (const auto& e : manifest.data) {
        if (e.name == "table")
            table = e.path;
        if (e.name == "screens") {
            const auto bytes = pack::readFile(e.path);
            screens.assign(bytes.begin(), bytes.end());
        }
    }
    if (table.empty())
        return {};
    const auto text = [](const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    const std::string bytes = text(pack::readFile(table));
    const std::string file = table.lexically_normal().string();
    auto warnings = checkWordTable(manifest.activity, file, bytes, screens);
    if (manifest.activity == "level1game" && !level1Table.empty())
        checkLevel1GameAgainstLevel1(file, bytes, level1Table.lexically_normal().string(),
                                     text(pack::readFile(level1Table)));
    return warnings;
}

}  // namespace lex::words
