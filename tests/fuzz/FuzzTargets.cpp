/*
 * Feeds arbitrary bytes to the movie reader, the player, the activities, the vector drawing and
 * the word list readers, and checks what comes out. Input refused with the reader's own error type
 * counts as handled; a broken rule ends in abort and other exceptions are left to escape, so that
 * both reach the fuzzer. The activity registry and the decoded shipped movies are kept from one
 * input to the next, while the scripted host and the frame clock start afresh, so that an input
 * replays alike. Two further functions turn existing movies and word lists into seeds in the
 * layouts the targets read.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <span>

#include <QImage>
#include <QPainter>

#include "activities/acquaintance/Level.h"
#include "activities/acquaintance/Rules.h"
#include "game/TeacherLevels.h"
#include "player/MovieDecoder.h"
#include "movie/MovieError.h"
#include "movie/MovieFormat.h"
#include "player/MoviePlayer.h"
#include "activities/level1game/VectorArt.h"
#include "toolkit/Activity.h"
#include "toolkit/Records.h"
#include "toolkit/WordList.h"
#include "toolkit/TextDecoding.h"
#include "platform/Resources.h"
#include "shell/Activities.h"

namespace lex::fuzz {

namespace {

const ActivityRegistry& activities()
{
    // Filled on the first call and shared by later inputs, so registration runs once per process.
    static ActivityRegistry registry = [] {
        ActivityRegistry r;
        registerActivities(r);
        return r;
    }();
    return registry;
}

// An activity that throws once running has a fault of its own, even though
// the player survives it: the fuzzer must hear of it.
[[noreturn]] void activityFault(const char* what)
{
    std::fprintf(stderr, "activity fault: %s\n", what);
    std::abort();
}

// Tells an activity's failure from the player's own by the wording of the message. If the text put
// into the exception changes, this has to change with it, or moviePlayer no longer reports such a
// stop as an activity fault.
bool isActivityStop(const MovieError& e)
{
    return std::string(e.what()).find("\" stopped: ") != std::string::npos;
}

void paintInto(MoviePlayer& player, QSize area)
{
    QImage image(area, QImage::Format_RGB32);
    QPainter painter(&image);
    player.render(painter, area);
}

// A host without sound or real time, whose answers depend on nothing but the calls made to it, so
// a failing input fails again in the same way.
class ScriptedHost final : public ActivityHost {
public:
    // The shift leaves 16 bits, so the int is not negative and the result lies in 0 to n - 1. From
    // state 1 the first step gives 1103527590, shifted 16838, which for n = 4 returns 2. An n of
    // zero or less returns 0 and does not advance the state.
    int random(int n) override { return n <= 0 ? 0 : int((state_ = state_ * 1103515245u + 12345u) >> 16) % n; }
    // Time moves by 83 ms per reading, not per tick: code that waits for the clock in a loop gets
    // on, and two readings are never equal.
    std::int64_t milliseconds() override { return now += 83; }
    void startSound(std::string_view, int) override { }
    void stopAllSounds() override { }
    void playClip(std::string_view, std::string_view) override { }
    void hostCommand(std::string_view, std::string_view) override { }
    void setSystemPointerHidden(bool) override { }
    std::int64_t now = 0;

private:
    std::uint32_t state_ = 1;
};

const char* movieOfKind(const std::string& kind)
{
    if (kind == "acquaintance")
        return "FLASH2";
    if (kind == "level1game")
        return "FLASH3";
    return "FLASH5";
}

// The shipped movie of the kind, decoded once: its pictures stay, its records are replaced.
const MovieContent& baseContent(const std::string& kind)
{
    // Callers get a reference into this map; adding another kind later does not move the entries
    // already there.
    static std::map<std::string, MovieContent> decoded;
    auto it = decoded.find(kind);
    if (it == decoded.end())
        it = decoded.emplace(kind, decodeMovie(swf::readMovie(findResource("SWF", movieOfKind(kind)))).content).first;
    return it->second;
}

// Folds 16 bits into the permitted stage sides, both ends included: 0 gives the least side, the
// difference of the two bounds gives the most, and one more wraps round to the least.
// activityInputOfMovie stores the side minus the least, which this turns back into the same side.
int stageSide(std::uint16_t v)
{
    return kLeastStageSide + v % (kMostStageSide - kLeastStageSide + 1);
}

}  // namespace

int movieReader(const std::uint8_t* data, std::size_t size)
{
    try {
        swf::readMovie({data, size});
    } catch (const MovieError&) {
    }
    return 0;
}

int moviePlayer(const std::uint8_t* data, std::size_t size)
{
    auto sound = makeSilentSoundOutput();
    MoviePlayer player(activities(), *sound, 7);
    std::int64_t frame = 0;
    // Time follows the frame counter at 12 frames a second: the three advances below see 0, 83 and
    // 166 ms, and the click after them 250.
    player.setClock([&frame] { return frame * 1000 / 12; });
    // Malformed data may be refused here, while loading. Once this block is passed, the same
    // exceptions count as findings.
    try {
        player.setMovieData(std::vector<std::uint8_t>(data, data + size), "/nonexistent");
        player.play();
    } catch (const MovieError&) {
        return 0;
    } catch (const RecordError&) {
        return 0;
    }
    try {
        paintInto(player, QSize(833, 665));
        for (int i = 0; i < 3; ++i, ++frame)
            player.advance();
        player.mousePress(QPointF(400, 300));
        player.mouseRelease(QPointF(400, 300));
        paintInto(player, QSize(200, 150));
    } catch (const MovieError& e) {
        // An activity that stopped aborts with its message; any other MovieError is thrown on and
        // leaves the target.
        if (isActivityStop(e))
            activityFault(e.what());
        throw;
    }
    return 0;
}

// Input layout: stage width and height as two bytes each, low byte first, then the records. The
// rest of the content comes from the shipped movie of the kind.
int activityData(const std::string& kind, const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    // A copy, because the decoded movie is kept for later inputs and its size and records are
    // overwritten here.
    MovieContent content = baseContent(kind);
    content.stageWidth = stageSide(std::uint16_t(data[0] | data[1] << 8));
    content.stageHeight = stageSide(std::uint16_t(data[2] | data[3] << 8));
    content.data.clear();
    // name NUL value NUL, again and again; the last value may run to the end.
    std::string_view rest(reinterpret_cast<const char*>(data) + 4, size - 4);
    while (!rest.empty()) {
        std::size_t nameEnd = rest.find('\0');
        // A name without its NUL is dropped: "a NUL b NUL c" sets a to b and ignores c. A name
        // given twice keeps its last value.
        if (nameEnd == std::string_view::npos)
            break;
        std::string name(rest.substr(0, nameEnd));
        rest.remove_prefix(nameEnd + 1);
        // With no closing NUL, find returns npos and the minimum makes the value run to the end.
        // The same bound below keeps remove_prefix from going past the end, which would be
        // undefined.
        std::size_t valueEnd = std::min(rest.find('\0'), rest.size());
        content.data[name] = std::string(rest.substr(0, valueEnd));
        rest.remove_prefix(std::min(valueEnd + 1, rest.size()));
    }
    ScriptedHost host;
    std::unique_ptr<Activity> activity;
    try {
        activity = activities().create(content, host);
    } catch (const MovieError&) {
        return 0;
    } catch (const RecordError&) {
        return 0;
    }
    // No exception is caught from here on: records that passed creation must also carry the
    // activity through running and drawing.
    activity->start();
    QImage image(833, 665, QImage::Format_RGB32);
    const double scale = std::min(833.0 / content.stageWidth, 665.0 / content.stageHeight);
    for (int i = 0; i < 12; ++i) {
        activity->tick();
        // Since 4 and 3 share no factor, the twelve rounds press twelve different points, a grid
        // of quarters of the width by thirds of the height. Painting happens in rounds 0 and 6,
        // after the click.
        const StagePoint at{content.stageWidth * (i % 4) / 4.0, content.stageHeight * (i % 3) / 3.0};
        activity->mousePress(at);
        activity->mouseRelease(at);
        if (i % 6 == 0) {
            QPainter painter(&image);
            painter.scale(scale, scale);
            activity->paint(painter);
        }
    }
    return 0;
}

int vectorArt(const std::uint8_t* data, std::size_t size)
{
    // Optional, so that construction can sit inside the try while the art outlives it.
    std::optional<level1game::VectorArt> art;
    try {
        art.emplace(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const MovieError&) {
        return 0;
    }
    // As the player draws the match on a screen of ratio 2: what is slow to
    // draw there is slow here, and past the per-input time limit a finding.
    // Each cell is drawn in the middle of the stage at its size on the play
    // screen, then three times as large, as the result screen's monster.
    constexpr qreal kRatio = 2;
    const QSize player(833, 665);
    const qreal scale = std::min(player.width() / 550.0, player.height() / 413.0);
    QImage image(player * kRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    // Set before the translation, so the clip stays on the stage's own rectangle while the origin
    // moves to its middle.
    painter.setClipRect(QRectF(0, 0, 550, 413));
    painter.translate(275, 206.5);  // cells are drawn around their anchor
    // Cells may share a name, in which case the lookup may give an earlier one; a later index than
    // the cell's own means the lookup is wrong.
    for (int cell = 0; cell < art->cells(); ++cell) {
        // The match finds each cell by its name and keeps a picture of its box.
        if (art->cellNamed(art->cellName(cell)) > cell)
            std::abort();
        (void)art->cellBox(cell);
    }
    for (const qreal figure : {1.0, 3.0}) {
        painter.save();
        painter.scale(figure, figure);
        for (int cell = 0; cell < art->cells(); ++cell)
            art->drawCell(painter, cell);
        painter.restore();
    }
    return 0;
}

// The inverse of activityData's parsing, so that a real movie becomes a seed.
std::vector<std::uint8_t> activityInputOfMovie(const std::vector<std::uint8_t>& movie)
{
    const MovieContent content = decodeMovie(swf::readMovie(movie)).content;
    std::vector<std::uint8_t> input;
    for (int side : {content.stageWidth, content.stageHeight}) {
        const int v = side - kLeastStageSide;
        input.push_back(std::uint8_t(v));
        input.push_back(std::uint8_t(v >> 8));
    }
    bool first = true;
    for (const auto& [name, value] : content.data) {
        // NULs go between records, with none after the last, whose value runs to the end of the
        // input.
        if (!first)
            input.push_back(0);
        first = false;
        input.insert(input.end(), name.begin(), name.end());
        input.push_back(0);
        input.insert(input.end(), value.begin(), value.end());
    }
    return input;
}

// Tries the same bytes under each column set; a refusal by one moves on to the next. A list that
// is accepted must keep the rules checked below.
int wordList(const std::uint8_t* data, std::size_t size)
{
    using namespace lex::words;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (Columns columns : {Columns::Acquaintance, Columns::LetterShoot, Columns::Level1Game}) {
        WordList list;
        try {
            list = readWordList(columns, "f.tsv", bytes);
        } catch (const WordListError& e) {
            // A message quotes a short prefix of a field, never the field.
            if (std::string_view(e.what()).size() > 2000)
                activityFault("a word list's message is too long");
            continue;
        }
        const auto names = columnNames(columns);
        if (list.rows.empty() || list.rows.size() > kMaxListRows || list.lines.size() != list.rows.size())
            activityFault("a word list read with a wrong number of rows");
        for (const auto& row : list.rows) {
            if (row.size() != names.size())
                activityFault("a word list row of the wrong width");
            // The set's length is given as 4 because a plain literal would end at its NUL, and a
            // NUL in a field would go unnoticed.
            for (const auto& field : row)
                if (field.empty() || field.find_first_of(std::string_view("\t\r\n\0", 4)) != std::string::npos
                    || text::validUtf8Prefix(field) != field.size())
                    activityFault("a word list field that is empty, not UTF-8 or holds a tab or line end");
        }
        // What the movie carries splits, at its tabs and line ends as the
        // activities split it, into the same rows.
        const std::string tsv = toTsv(list);
        std::vector<std::vector<std::string>> split;
        // For "a TAB b LF", end is 3: the first cell stops at the tab, the second at end, and the
        // next row starts at 4. This relies on toTsv closing the last row with a line end too.
        for (std::size_t at = 0; at < tsv.size();) {
            const std::size_t end = tsv.find('\n', at);
            std::vector<std::string>& row = split.emplace_back();
            for (std::size_t cell = at;;) {
                const std::size_t tab = std::min(tsv.find('\t', cell), end);
                row.emplace_back(tsv.substr(cell, tab - cell));
                if (tab == end)
                    break;
                cell = tab + 1;
            }
            at = end + 1;
        }
        if (split != list.rows)
            activityFault("a word list's movie form splits into other rows");
        // And it reads back the same, under a header row, but for a field
        // that opens with a quote: read again, that is a cell a spreadsheet
        // quoted, so the field """a""" of a list reads back as a.
        if (std::any_of(list.rows.begin(), list.rows.end(), [](const std::vector<std::string>& row) {
                return std::any_of(row.begin(), row.end(), [](const std::string& f) { return f.front() == '"'; });
            }))
            continue;
        std::string header;
        for (const auto& n : names)
            header += (header.empty() ? "" : "\t") + std::string(n.en);
        // (GB 18030 grows in UTF-8: a list near the bound may not fit twice.)
        if (header.size() + 1 + tsv.size() > kMaxListBytes)
            continue;
        // Here a refusal is a fault, unlike above: the text was produced from a list already
        // accepted.
        try {
            if (readWordList(columns, "f.tsv", header + "\n" + tsv).rows != list.rows)
                activityFault("a word list reads back otherwise from the form the movies carry");
        } catch (const WordListError& e) {
            activityFault(e.what());
        }
    }
    return 0;
}

int teacherLevel(const std::uint8_t* data, std::size_t size)
{
    TeacherList list;
    try {
        list = teacherListOf(3, "level3.txt", std::span(data, size));
    } catch (const words::WordListError&) {
        return 0;
    }
    // Outside any try: once the list is accepted, the movie built from it has to be readable and
    // decodable.
    const DecodedMovie movie = decodeMovie(swf::readMovie(teacherLevelMovie(findResource("SWF", "FLASH4"), list)));
    acquaintance::Level level;
    try {
        level = acquaintance::parseLevel(movie.content.data.at("screens"),
                                         acquaintance::parseWordTable(movie.content.data.at("table")));
    } catch (const RecordError& e) {
        activityFault(e.what());
    }
    // Checked before the loop below, which indexes both lists by the same j.
    if (level.words.size() != list.words.size())
        activityFault("a teacher's level lost words");
    std::vector<std::string> lists[4];
    std::vector<std::string>* into[4] = {&lists[0], &lists[1], &lists[2], &lists[3]};
    acquaintance::buildOptionLists(level, into);
    // Only a gloss with a quote cannot stand in for another.
    bool quoted = false;
    // One quoted gloss anywhere lifts the check for repeated glosses from the whole list; the
    // check of the right gloss stays.
    for (const TeacherWord& w : list.words)
        quoted = quoted || w.gloss.find('"') != std::string::npos;
    for (std::size_t j = 0; j < level.words.size(); ++j) {
        if (lists[0][j] != list.words[j].gloss)
            activityFault("a teacher's question offers another right gloss");
        // A set drops repeats, so four different glosses leave a size of 4.
        const std::set<std::string> offered{lists[0][j], lists[1][j], lists[2][j], lists[3][j]};
        if (offered.size() != 4 && !quoted)
            activityFault("a teacher's question offers a gloss twice");
    }
    return 0;
}

// Returns pairs of a name suffix and the same list in another encoding or layout. The list passed
// in should end with a line end: the CSV form writes a field out when it meets its separator.
std::vector<std::pair<std::string, std::string>> wordListSeeds(const std::string& tsv)
{
    std::vector<std::pair<std::string, std::string>> seeds = {{"", tsv}, {".bom", "\xEF\xBB\xBF" + tsv}};
    std::string crlf, csv;
    std::string field;
    bool quote = false;
    for (char c : tsv) {
        if (c == '\n' || c == '\t') {
            csv += quote ? "\"" + field + "\"" : field;
            csv += c == '\n' ? "\r\n" : ",";
            field.clear();
            quote = false;
        } else {
            // Quotes are doubled as they are copied, and a field with a comma or quote is wrapped
            // when written: a,"b" becomes "a,""b""".
            field += c;
            if (c == '"')
                field += '"';
            quote = quote || c == ',' || c == '"';
        }
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    // Takes off the final CR LF, so this seed also covers a last row without a line end.
    if (crlf.size() >= 2)
        crlf.resize(crlf.size() - 2);
    seeds.emplace_back(".crlf", crlf);
    seeds.emplace_back(".csv", csv);
    for (bool little : {true, false}) {
        std::string utf16 = little ? "\xFF\xFE" : "\xFE\xFF";
        for (std::size_t i = 0; i < tsv.size();) {
            std::size_t n = 1;
            // utf8At reports through n how many bytes the character took, which moves i to the
            // next one.
            char32_t c = text::utf8At(tsv, i, &n);
            i += n;
            auto unit = [&](char32_t u) {
                const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
                utf16 += little ? std::string{lo, hi} : std::string{hi, lo};
            };
            // Characters beyond 16 bits take a surrogate pair: U+1F600 less 0x10000 is 0xF600,
            // whose upper bits 0x3D give D83D and whose lower ten, 0x200, give DE00.
            if (c >= 0x10000) {
                unit(0xD800 + ((c - 0x10000) >> 10));
                unit(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                unit(c);
            }
        }
        seeds.emplace_back(little ? ".utf16le" : ".utf16be", utf16);
    }
    return seeds;
}

}  // namespace lex::fuzz
