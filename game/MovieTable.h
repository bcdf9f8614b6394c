#pragma once
// The stored movies and LoadMovie, which puts one into the player.

#include <memory>
#include <span>

#include "player/TShockwaveFlash.h"

namespace lex {

struct MovieRow {
    const char* resource;  // FLASH1 … FLASH17
    const char* file;      // book3a1.swf … book3a17.swf
};

// All 17 rows; row 0 is the introduction, loaded when the game window is created.
std::span<const MovieRow> movieTable();
const MovieRow& introductionMovie();

// The row chooser entry `index` loads, or nullptr (entries 16, 17 and -1).
const MovieRow* movieForChooserEntry(int index);

// Writes the movie to the program's folder, hands the full path to the
// player, plays it and deletes the file, which goes also when the player
// refuses it.  Throws LexError or MovieError; the player then keeps the
// movie it had.  Another copy of the program sharing the folder waits
// meanwhile, for a while: past that the load fails and says why.
void LoadMovie(const MovieRow& row, TShockwaveFlash& player);

// The same for a movie made at run time, under the row's file name; `words`
// makes the clips of a teacher's list (none for a stored movie).
void LoadMovieBytes(const MovieRow& row, std::span<const std::uint8_t> movie, TShockwaveFlash& player,
                    std::shared_ptr<SpokenWords> words);

// Removes the movie files a run that was killed during a load left in the
// program's folder (files only: whatever else stands there stays).  While it holds the folder no other copy is loading,
// so any such file is nobody's.  A copy that keeps the folder past a short wait leaves them for a later start.
void removeLeftMovieFiles();

}  // namespace lex
