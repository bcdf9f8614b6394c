// Writes each fuzz target's seeds: the movies themselves for the movie
// targets, for each activity target the records and stage of its movies,
// the drawings (.svg) as they are for the vector art target, and for the
// word list target each word table (.tsv) as teachers' tools would save it.
// Usage: fuzz_seeds <out folder> <movie, drawing or word table>...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "player/MovieDecoder.h"
#include "movie/MovieFormat.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;

// "单词<TAB>释义", "survey<TAB>n.调查", "block<TAB>街区" in GBK.
const std::string kGbkList =
    "\xB5\xA5\xB4\xCA\t\xCA\xCD\xD2\xE5\r\nsurvey\tn.\xB5\xF7\xB2\xE9\r\nblock\t\xBD\xD6\xC7\xF8\r\n";

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_seeds <out folder> <movie, drawing or word table>...\n");
        return 2;
    }
    const fs::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        const fs::path movie = argv[i];
        const std::vector<std::uint8_t> bytes = lex::fixture::fileBytes(movie);
        auto write = [&](const std::string& target, const std::vector<std::uint8_t>& seed, const char* suffix = "",
                         const char* extension = ".swf") {
            fs::create_directories(out / target);
            std::ofstream(out / target / (movie.stem().string() + suffix + extension), std::ios::binary)
                .write(reinterpret_cast<const char*>(seed.data()), std::streamsize(seed.size()));
        };
        if (movie.extension() == ".tsv") {
            const std::string table(bytes.begin(), bytes.end());
            for (const auto& [suffix, seed] : lex::fuzz::wordListSeeds(table)) {
                write("word_list", std::vector<std::uint8_t>(seed.begin(), seed.end()), suffix.c_str(), ".tsv");
                write("teacher_level", std::vector<std::uint8_t>(seed.begin(), seed.end()), suffix.c_str(), ".tsv");
            }
            // A Chinese Windows editor's GBK, with a header row.
            write("word_list", std::vector<std::uint8_t>(kGbkList.begin(), kGbkList.end()), ".gbk", ".tsv");
            continue;
        }
        if (movie.extension() == ".svg") {
            write("vector_art", bytes, "", ".svg");
            continue;
        }
        write("movie_reader", bytes);
        write("movie_player", bytes);
        // The same movie uncompressed, so that mutations reach its records, not just zlib.
        lex::swf::Movie expanded = lex::swf::readMovie(bytes);
        expanded.expanded[0] = 'F';
        write("movie_reader", expanded.expanded, ".plain");
        write("movie_player", expanded.expanded, ".plain");
        const std::string kind = lex::decodeMovie(expanded).content.activityKind;
        if (!kind.empty())
            write(kind, lex::fuzz::activityInputOfMovie(bytes));
    }
    return 0;
}
