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

namespace lex::words {

namespace {

struct Layout {
    std::string_view name;                // as the activity is called in errors
    std::vector<std::string_view> fields;  // in row order; the first is the headword
};

const Layout* layoutOf(std::string_view activity)
{
    static const std::map<std::string_view, Layout> layouts = {
        {"acquaintance", {"the word acquaintance", {"headword", "gloss"}}},
        {"lettershoot", {"the letter-shooting game", {"headword", "puzzle line"}}},
        {"level1game", {"the rolling-ball match", {"headword", "clip key", "gloss"}}},
    };
    auto it = layouts.find(activity);
    return it == layouts.end() ? nullptr : &it->second;
}

class Reporter {
public:
    explicit Reporter(const std::string& file) : file_(file) {}
    [[noreturn]] void table(const std::string& what) const { throw WordTableError(file_ + ": " + what); }
    [[noreturn]] void row(int row, const std::string& what) const
    {
        throw WordTableError(file_ + ":" + std::to_string(row) + ": " + what);
    }

private:
    std::string file_;
};

std::string fieldName(const Layout& layout, std::size_t index)
{
    return "field " + std::to_string(index + 1) + " (" + std::string(layout.fields[index]) + ")";
}

// The rows, each split at its tabs; every row has the layout's width and no
// empty field, and no headword comes twice.
std::vector<std::vector<std::string>> readRows(const Layout& layout, const Reporter& report, std::string_view table)
{
    if (table.empty())
        report.table("the table has no rows");
    if (table.back() != '\n')
        report.table("the last row has no line end");
    std::vector<std::vector<std::string>> rows;
    std::map<std::string, int> headwords;
    std::size_t start = 0;
    while (start < table.size()) {
        const std::size_t end = table.find('\n', start);
        const std::string_view line = table.substr(start, end - start);
        start = end + 1;
        const int number = static_cast<int>(rows.size()) + 1;
        if (line.find('\r') != std::string_view::npos)
            report.row(number, "a carriage return: save the table with plain line ends");
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', from);
            fields.emplace_back(line.substr(from, tab - from));
            if (tab == std::string_view::npos)
                break;
            from = tab + 1;
        }
        if (fields.size() < layout.fields.size())
            report.row(number, fieldName(layout, fields.size()) + " is missing: a row is "
                                   + std::to_string(layout.fields.size()) + " fields separated by tabs");
        if (fields.size() > layout.fields.size())
            report.row(number, "a tab after " + fieldName(layout, layout.fields.size() - 1) + ": a row is "
                                   + std::to_string(layout.fields.size()) + " fields separated by tabs");
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].empty())
                report.row(number, fieldName(layout, i) + " is empty");
        auto [seen, isNew] = headwords.emplace(fields[0], number);
        if (!isNew)
            report.row(number, fieldName(layout, 0) + " \"" + fields[0] + "\" is also on row "
                                   + std::to_string(seen->second));
        rows.push_back(std::move(fields));
    }
    return rows;
}

void checkPuzzleLines(const Layout& layout, const Reporter& report, const std::vector<std::vector<std::string>>& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        try {
            lettershoot::parseWordSet(rows[i][0] + "\t" + rows[i][1] + "\n");
        } catch (const RecordError&) {
            report.row(static_cast<int>(i) + 1, fieldName(layout, 1) + " \"" + rows[i][1]
                                                    + "\" does not leave out a letter of \"" + rows[i][0]
                                                    + "\": its first \"_\" must stand for one, after the same letters");
        }
    }
}

// The letter-shooting game shows the puzzle line, then the headword, in its
// word line.  A headword fits it; a puzzle line, which ends in the gloss, may
// be condensed to fit, and past the narrowest a field draws it is cut off:
// that is a warning.
void checkWordLineWidths(const Layout& layout, const Reporter& report, const std::vector<std::vector<std::string>>& rows,
                         const std::string& file, std::vector<std::string>& warnings)
{
    const QFontMetricsF metrics(lettershoot::Painter::wordLineFont());
    const double room = lettershoot::kWordField.width() - kFieldGutter;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t f : {std::size_t(0), std::size_t(1)}) {
            const double width = metrics.horizontalAdvance(QString::fromStdString(rows[i][f]));
            // A puzzle line is condensed to fit, as far as the narrowest a field draws.
            if (width <= (f == 0 ? room : room / kNarrowestField))
                continue;
            const std::string what = fieldName(layout, f) + " \"" + rows[i][f] + "\" is too wide for the word line: "
                + std::to_string(static_cast<int>(width + 0.5)) + " pixels where "
                + std::to_string(static_cast<int>(room)) + " fit";
            if (f == 0)
                report.row(static_cast<int>(i) + 1, what);
            warnings.push_back(file + ":" + std::to_string(i + 1) + ": " + what + ", so even condensed it is cut off");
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
                const std::string what = fieldName(layout, shown->second) + " \"" + text
                    + "\" is too wide for its field " + field.variable + ": "
                    + std::to_string(static_cast<int>(width + 0.5)) + " pixels where "
                    + std::to_string(static_cast<int>(room)) + " fit";
                if (shown->second == 0)
                    report.row(static_cast<int>(i) + 1, what);
                if (warnedRows.insert(i).second)
                    warnings.push_back(file + ":" + std::to_string(i + 1) + ": " + what
                                       + ", so even condensed it is cut off");
            }
        }
    }
}

}  // namespace

std::vector<std::string> checkWordTable(std::string_view activity, const std::string& file, std::string_view table,
                                        std::string_view screens)
{
    std::vector<std::string> warnings;
    const Reporter report(file);
    const Layout* layout = layoutOf(activity);
    if (!layout)
        report.table("no word table is known for the activity \"" + std::string(activity) + "\"");
    const auto rows = readRows(*layout, report, table);
    const std::string count = std::to_string(rows.size()) + (rows.size() == 1 ? " row" : " rows");
    try {
        if (activity == "acquaintance") {
            auto words = acquaintance::parseWordTable(table);
            if (words.size() < 4)
                report.table(count + ": " + std::string(layout->name) + " asks each word with 4 choices, so it needs at least 4");
            const auto level = acquaintance::parseLevel(screens, std::move(words));
            checkFieldWidths(*layout, report, level, file, warnings);
        } else if (activity == "lettershoot") {
            checkPuzzleLines(*layout, report, rows);
            checkWordLineWidths(*layout, report, rows, file, warnings);
            lettershoot::parseWordSet(table);
        } else {
            // As many words as rows: the table alone says how many.
            level1game::parseWordTable(table);
        }
    } catch (const RecordError& e) {
        // The activity's own reader refuses what the checks above let by: the
        // level's description names rows the table does not have, say.
        report.table(count + ": " + std::string(layout->name) + " cannot take the table: " + e.what());
    }
    return warnings;
}

std::vector<std::string> checkManifestWordTables(const std::filesystem::path& manifestPath)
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
    const auto bytes = pack::readFile(table);
    return checkWordTable(manifest.activity, table.lexically_normal().string(),
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), screens);
}

}  // namespace lex::words
