#pragma once
// The fuzz targets' entry points, plain functions so that the same code runs
// under libFuzzer and in the ordinary test that replays the regression corpus.
// Each takes any bytes, and returns normally unless it found a fault: a
// movie or record the player refuses is an answer, not a fault.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lex::fuzz {

// The movie file's framing: the container reader alone.
int movieReader(const std::uint8_t* data, std::size_t size);

// A whole movie file as the player takes it: read, checked, decoded, played
// for a few frames with a press, and painted.
int moviePlayer(const std::uint8_t* data, std::size_t size);

// An activity's data records, as its movie carries them, with the stage
// size: kind is "acquaintance", "level1game" or "lettershoot".
int activityData(const std::string& kind, const std::uint8_t* data, std::size_t size);

// One of the rolling-ball match's pictures as its data record carries it:
// read, then each cell drawn into a small picture at ratio 1 and 2.
int vectorArt(const std::uint8_t* data, std::size_t size);

// A teacher's word list as the one reader takes it, read as each kind of
// list: a refusal is an answer; a list it reads must hold what it promises
// (rows of the right width, no tab or line end in a field, no more rows
// than the bound) and read back the same from the form the movies carry.
int wordList(const std::uint8_t* data, std::size_t size);

// A teacher's list as a level from 3 to 10 plays it: read, built into its
// movie from level 2's, decoded and its level parsed, its quiz's options
// built; every question must offer four different glosses, the right one
// first.
int teacherLevel(const std::uint8_t* data, std::size_t size);

// The variants of a word table that teachers' tools save (a seed each):
// byte-order mark, CRLF without a final line end, UTF-16 both ways, CSV.
std::vector<std::pair<std::string, std::string>> wordListSeeds(const std::string& tsv);

// The activity input for the records and stage of a whole movie (a seed).
std::vector<std::uint8_t> activityInputOfMovie(const std::vector<std::uint8_t>& movie);

}  // namespace lex::fuzz
