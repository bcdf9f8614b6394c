#pragma once
// Levels 3 to 10 from a teacher's word list: where the chooser entry of such
// a level would show its picture, it plays word acquaintance and the quiz
// over the list's words, laid out as level 2's, with the level's number in
// its titles.  Without a list nothing changes.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/MovieTable.h"

namespace lex {

class TrustedFolder;

struct TeacherWord {
    std::string headword;
    std::string gloss;
};

struct TeacherList {
    int level = 0;
    std::filesystem::path file;
    std::vector<TeacherWord> words;
    std::shared_ptr<const TrustedFolder> recordings;  // sounds/ beside the list, when there is one
};

// The level whose list chooser entry `index` plays (3 for entry 8 ... 10
// for entry 15), or 0.
int teacherLevelForChooserEntry(int index);

// The names a level's list may have in a words folder, the first found
// winning: level3.txt, level3.tsv, level3.csv, then each of them with a
// ".txt" that Windows hid from the teacher (level3.txt.txt).
std::vector<std::string> teacherListNames(int level);

// What looking for a level's list found: the list, or why one that is
// there cannot be played (the file, row and reason), or neither.
struct TeacherLookup {
    std::optional<TeacherList> list;
    std::string problem;
};

// Looks in each words folder in turn (platform/WordFolders.h).  The first
// list that can be read wins; a folder or file others could have changed is
// passed over, and when no list can be read, the first refusal is the answer.
TeacherLookup findTeacherList(int level);

// A list's bytes as its level plays them (its recordings not yet looked
// for).  Throws words::WordListError naming the file, row and reason, also
// for a list with fewer than four different glosses.
TeacherList teacherListOf(int level, const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

// The level's movie: level 2's word acquaintance (its screens, stage and
// records) with the list's words as its table, the level's number in its
// titles and its clips asked for in sounds/book1/<level>/.  The quiz offers
// four different glosses in every question.
std::vector<std::uint8_t> teacherLevelMovie(std::span<const std::uint8_t> level2Movie, const TeacherList& list);

// LoadMovie for such a level: the movie above, written, played and removed
// as any stored movie is, its clips spoken from the list's recordings or by
// the program.
void LoadTeacherMovie(const MovieRow& row, const TeacherList& list, TShockwaveFlash& player);

}  // namespace lex
