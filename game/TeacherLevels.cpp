/*
 * Turns a teacher's word list into a playable level by rewriting the stored level 2 movie.
 * findTeacherList searches the words folders and has teacherListOf parse and check what it reads;
 * LoadTeacherMovie passes that list to teacherLevelMovie, which replaces two text records, the
 * word table and the screens, and copies the other tags as they are. Both records are built from
 * the same word vector, so a word's place in it ties its question to its table row. Nothing is
 * cached between calls: each lookup reads the folders again.
 */
#include "game/TeacherLevels.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "movie/MovieError.h"
#include "movie/MovieFormat.h"
#include "platform/Errors.h"
#include "platform/Resources.h"
#include "platform/TrustedFiles.h"
#include "platform/WordFolders.h"
#include "player/SpokenWords.h"
#include "toolkit/WordList.h"

namespace lex {

namespace fs = std::filesystem;

namespace {

// Every question offers four different glosses.
constexpr std::size_t kFewestGlosses = 4;

// u8string gives UTF-8 on every platform, where path::string on Windows would use the system's
// code page; the bytes are copied because char8_t text does not convert to std::string.
std::string utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. `from` must not be empty: an empty match is found at every position and the
// loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Covers 0 to 10; a level outside that range gives an empty string instead of reading past the
// table.
const char* chineseNumber(int level)
{
    static const char* const numbers[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    return level >= 0 && level <= 10 ? numbers[level] : "";
}

// The wrong options of each question as level 2's rotations give them,
// except where a rotation would offer a gloss twice or offer the right one
// (a teacher's list may give two words one gloss): there the next glosses
// down the list that are neither stand in, as fixed entries.
std::string fixedEntries(const std::vector<TeacherWord>& words, const int rotations[3])
{
    const int n = int(words.size());
    std::string out;
    for (int j = 0; j < n; ++j) {
        const std::string& right = words[std::size_t(j)].gloss;
        std::vector<std::string> defaults;
        for (int r = 0; r < 3; ++r)
            defaults.push_back(words[std::size_t((j + rotations[r]) % n)].gloss);
        // Starting the set with the right gloss lets one test catch both clashes: a wrong option
        // equal to the answer, and two equal wrong options.
        std::set<std::string> seen{right};
        bool clash = false;
        for (const std::string& d : defaults)
            clash = clash || !seen.insert(d).second;
        if (!clash)
            continue;
        // A fixed entry's text is quoted, so it cannot hold a quote itself.
        std::vector<std::string> chosen;
        // Example: glosses A, A, B, C, D with rotations 1, 2, 3. Question 0 gets A, B, C by
        // rotation, and A is its answer. The walk from the next word skips the second A and takes
        // B, C, D.
        seen = {right};
        for (int k = 1; k < n && chosen.size() < 3; ++k) {
            const std::string& g = words[std::size_t((j + k) % n)].gloss;
            if (g.find('"') == std::string::npos && seen.insert(g).second)
                chosen.push_back(g);
        }
        if (chosen.size() < 3)
            continue;
        // An entry is written only where the choice differs from the rotation's. Options are
        // numbered from 2 here, so the first wrong option of question 0 becomes: fixed 2 0 "B".
        for (int r = 0; r < 3; ++r)
            if (chosen[std::size_t(r)] != defaults[std::size_t(r)])
                out += "fixed " + std::to_string(r + 2) + " " + std::to_string(j) + " \"" + chosen[std::size_t(r)]
                    + "\"\n";
    }
    return out;
}

// Level 2's screens for this level: its number in the titles, its clip
// folder, and option lists fixed for its own words.
std::string levelScreens(std::string_view level2, const TeacherList& list)
{
    std::string out;
    std::istringstream in{std::string(level2)};
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("unit ", 0) == 0) {
            out += "unit " + std::to_string(list.level) + "\n";
            continue;
        }
        if (line.rfind("fixed ", 0) == 0)
            continue;  // level 2's own words'
        out += line + "\n";
        // The rotations line stays, since it still serves the questions without a clash; the
        // entries for this list follow it directly.
        if (line.rfind("rotations ", 0) == 0) {
            int rotations[3] = {1, 2, 3};
            std::istringstream numbers(line.substr(10));
            for (int& r : rotations)
                numbers >> r;
            out += fixedEntries(list.words, rotations);
        }
    }
    const std::string n = std::to_string(list.level);
    // Titles write the level in two ways, so both are replaced: for level 3, 第二关 becomes 第三关 and
    // 第2关 becomes 第3关.
    out = replaceAll(std::move(out), "第二关", std::string("第") + chineseNumber(list.level) + "关");
    return replaceAll(std::move(out), "第2关", "第" + n + "关");
}

// Rows keep the list's order. The fixed entries name a question by its index in the same vector,
// so sorting or filtering here would attach them to the wrong words.
std::string wordTable(const std::vector<TeacherWord>& words)
{
    std::string out;
    for (const TeacherWord& w : words)
        out += w.headword + "\t" + w.gloss + "\n";
    return out;
}

}  // namespace

TeacherList teacherListOf(int level, const fs::path& file, std::span<const std::uint8_t> bytes)
{
    const std::string name = utf8(file);
    const words::WordList read =
        words::readWordList(words::Columns::Acquaintance, name,
                            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    TeacherList list;
    list.level = level;
    list.file = file;
    // A set, because different glosses count and not words: five words of which two share a gloss
    // give four and pass, while four such words give three and are refused.
    std::set<std::string> glosses;
    for (const auto& row : read.rows) {
        list.words.push_back({row.at(0), row.at(1)});
        glosses.insert(row.at(1));
    }
    if (glosses.size() < kFewestGlosses)
        throw words::WordListError(words::WordListProblem{
            name,
            0,
            {},
            {},
            "the quiz offers four different glosses in every question, so a list needs at least four words with "
            "different glosses; this one has "
                + std::to_string(glosses.size()),
            "练习的每道题给出四个不同的释义，所以词表至少要有四个释义不同的单词；这个词表只有 "
                + std::to_string(glosses.size()) + " 个"});
    return list;
}

int teacherLevelForChooserEntry(int index)
{
    // Entry 8 gives 8 - 5 = 3 and entry 15 gives 10. The 0 for other entries lets a caller use the
    // result directly as a condition.
    return index >= 8 && index <= 15 ? index - 5 : 0;
}

std::vector<std::string> teacherListNames(int level)
{
    const std::string stem = "level" + std::to_string(level);
    // The loop below stops at 3 and not at names.size(), which grows with every name it adds.
    std::vector<std::string> names{stem + ".txt", stem + ".tsv", stem + ".csv"};
    // A File Explorer that hides file endings shows a text document renamed
    // to "level3.txt" as just that, while it is level3.txt.txt.
    for (std::size_t i = 0; i < 3; ++i)
        names.push_back(names[i] + ".txt");
    return names;
}

TeacherLookup findTeacherList(int level)
{
    // Holds the first refusal met while the search goes on. It is returned only if no folder
    // yields a list; a list found later drops it.
    std::string passedOver;
    for (const fs::path& folder : wordListFolders()) {
        TrustedFolder::Opened opened = TrustedFolder::open(folder);
        if (!opened.folder) {
            // Said only when the folder holds a list for the level.
            if (!opened.problem.empty() && passedOver.empty())
                for (const std::string& name : teacherListNames(level)) {
                    std::error_code ec;
                    // symlink_status looks at the entry itself, so a link counts as present even
                    // when its target is gone. With the error code, a failed look reads as absent
                    // instead of throwing.
                    if (fs::exists(fs::symlink_status(folder / name, ec))) {
                        passedOver = opened.problem;
                        break;
                    }
                }
            continue;
        }
        for (const std::string& name : teacherListNames(level)) {
            TrustedFolder::Read read = opened.folder->read(name, words::kMaxListBytes);
            if (!read.found)
                continue;
            if (!read.problem.empty()) {
                if (passedOver.empty())
                    passedOver = read.problem;
                // Leaves only this folder: its remaining names are not tried, and the search goes
                // on with the next folder.
                break;
            }
            TeacherLookup found;
            try {
                found.list = teacherListOf(level, opened.folder->path() / name, read.bytes);
            } catch (const words::WordListError& e) {
                // A list that was read but has a mistake in it ends the search, so the teacher
                // hears of the mistake instead of getting another folder's list. found.list is
                // still empty, as the exception came before the assignment.
                found.problem = e.what();
                return found;
            }
            // Recordings in a folder others could change are not played: the words are spoken instead.
            found.list->recordings = opened.folder->child("sounds").folder;
            return found;
        }
    }
    return {std::nullopt, passedOver};
}

std::vector<std::uint8_t> teacherLevelMovie(std::span<const std::uint8_t> level2Movie, const TeacherList& list)
{
    const swf::Movie movie = swf::readMovie(level2Movie);
    // Names are gathered in a pass of their own, so a data record finds its name even when the
    // export tag stands after it.
    std::map<std::uint16_t, std::string> names;
    for (const swf::TagView& tag : movie.tags) {
        if (tag.code != swf::TagExportAssets)
            continue;
        swf::ByteReader r(tag.body);
        for (int count = r.u16(); count > 0; --count) {
            const std::uint16_t id = r.u16();
            names[id] = r.cstring();
        }
    }
    std::vector<swf::Tag> tags;
    bool table = false, screens = false;
    for (const swf::TagView& tag : movie.tags) {
        swf::Tag out{tag.code, std::vector<std::uint8_t>(tag.body.begin(), tag.body.end())};
        if (tag.code == swf::TagDefineBinaryData && tag.body.size() >= 6) {
            // The id is stored low byte first: bytes 5 and 1 give 5 + 256 = 261. The size test
            // above keeps this read and the skip of six bytes inside the record.
            const std::uint16_t id = std::uint16_t(tag.body[0] | (tag.body[1] << 8));
            const std::string& name = names[id];
            if (name == "table" || name == "screens") {
                const auto old = tag.body.subspan(6);
                const std::string text = name == "table"
                    ? wordTable(list.words)
                    : levelScreens(std::string_view(reinterpret_cast<const char*>(old.data()), old.size()), list);
                (name == "table" ? table : screens) = true;
                // `old` views the source movie and not this copy, so cutting the copy down leaves
                // it intact.
                out.body.resize(6);  // the record's id and reserved word
                out.body.insert(out.body.end(), text.begin(), text.end());
            }
        }
        tags.push_back(std::move(out));
    }
    // With either record missing, the movie would still show some of level 2's own content, so
    // none is made.
    if (!table || !screens)
        throw MovieError("The level 2 word acquaintance movie lacks its \"table\" or \"screens\" record");
    return swf::writeMovie(movie.header, tags);
}

void LoadTeacherMovie(const MovieRow& row, const TeacherList& list, TShockwaveFlash& player)
{
    std::span<const std::uint8_t> level2 = findResource("swf", "flash4");
    if (level2.empty())
        throw LexError("Resource flash4 not found");
    // The list is const and stays the caller's, so the headwords are copied for SpokenWords to
    // take over.
    std::vector<std::string> headwords;
    for (const TeacherWord& w : list.words)
        headwords.push_back(w.headword);
    // The movie is built before LoadMovieBytes starts, so a failure in building it happens before
    // the folder is locked or a file is written. The row supplies only the file name.
    LoadMovieBytes(row, teacherLevelMovie(level2, list), player,
                   std::make_shared<SpokenWords>(list.level, std::move(headwords), list.recordings));
}

}  // namespace lex
