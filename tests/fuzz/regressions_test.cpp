// Replays every input the fuzzers ever found a fault with, and the seeds of
// each target, through the same entry points the fuzz targets drive.  The
// crafted movies are written by the build (crafted_movies.py).
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;
using namespace lex;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Entry = int (*)(const std::uint8_t*, std::size_t);

// The name is used three ways: as the folder searched for inputs, as the printed form of the
// parameter and as the end of the test's name. It must therefore be unique and hold only letters,
// digits and underscores, which is what GoogleTest accepts there.
struct Target {
    const char* name;  // its folder under tests/fuzz/regressions
    Entry entry;
};

// activityData also takes a kind, so this and the two wrappers below fix it to give a function
// that fits Entry.
int acquaintance(const std::uint8_t* d, std::size_t n)
{
    return fuzz::activityData("acquaintance", d, n);
}
int level1game(const std::uint8_t* d, std::size_t n)
{
    return fuzz::activityData("level1game", d, n);
}
int lettershoot(const std::uint8_t* d, std::size_t n)
{
    return fuzz::activityData("lettershoot", d, n);
}

const Target kTargets[] = {
    {"movie_reader", fuzz::movieReader}, {"movie_player", fuzz::moviePlayer},
    {"vector_art", fuzz::vectorArt},     {"acquaintance", acquaintance},
    {"level1game", level1game},          {"lettershoot", lettershoot},
    {"word_list", fuzz::wordList},       {"teacher_level", fuzz::teacherLevel},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Target's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Target& t, std::ostream* os)
{
    *os << t.name;
}

class FuzzRegressions : public testing::TestWithParam<Target> { };

}  // namespace

TEST_P(FuzzRegressions, EveryFoundInputIsHandled)
{
    int replayed = 0;
    for (const fs::path& folder : {fs::path(LEX_SOURCE_DIR) / "tests/fuzz/regressions" / GetParam().name,
                                   fs::path(LEX_CRAFTED_DIR) / GetParam().name}) {
        // A target without inputs may lack either folder: word_list with neither passes with
        // replayed at 0. Only the crafted movie_player folder must exist, so a build step that did
        // not run cannot pass unnoticed.
        if (!fs::is_directory(folder)) {
            EXPECT_FALSE(folder == fs::path(LEX_CRAFTED_DIR) / "movie_player") << "the build wrote no crafted movies";
            continue;
        }
        for (const auto& file : fs::directory_iterator(folder)) {
            const Bytes bytes = fixture::fileBytes(file.path());
            // Names the input in any failure reported below, until the end of this pass of the
            // loop.
            SCOPED_TRACE(file.path().filename().string());
            EXPECT_EQ(GetParam().entry(bytes.data(), bytes.size()), 0);
            ++replayed;
        }
    }
    // Puts the count in the XML report, where a target that replayed nothing can be told from one
    // that passed on real inputs.
    RecordProperty("replayed", replayed);
}

TEST(FuzzSeeds, ShippedMoviesPlayThroughEveryTarget)
{
    for (int n = 1; n <= 17; ++n) {
        const auto movie = findResource("SWF", "FLASH" + std::to_string(n));
        const Bytes bytes(movie.begin(), movie.end());
        EXPECT_EQ(fuzz::movieReader(bytes.data(), bytes.size()), 0);
        EXPECT_EQ(fuzz::moviePlayer(bytes.data(), bytes.size()), 0);
    }
    // These entries take records with a stage size, not a movie, so each movie is first turned
    // into that form.
    for (auto [kind, movie] :
         {std::pair{"acquaintance", "FLASH4"}, {"level1game", "FLASH3"}, {"lettershoot", "FLASH9"}}) {
        const auto stored = findResource("SWF", movie);
        const Bytes input = fuzz::activityInputOfMovie(Bytes(stored.begin(), stored.end()));
        EXPECT_EQ(fuzz::activityData(kind, input.data(), input.size()), 0) << kind;
    }
    int drawings = 0;
    for (const auto& file : fs::directory_iterator(fs::path(LEX_SOURCE_DIR) / "assets/level1game/pictures")) {
        const Bytes bytes = fixture::fileBytes(file.path());
        EXPECT_EQ(fuzz::vectorArt(bytes.data(), bytes.size()), 0) << file.path().filename();
        ++drawings;
    }
    // An empty folder would skip the loop and pass without testing anything.
    EXPECT_GT(drawings, 0);
    int tables = 0;
    for (const auto& file : fs::directory_iterator(fs::path(LEX_SOURCE_DIR) / "assets/words"))
        for (const auto& [suffix, seed] : fuzz::wordListSeeds(fixture::fileText(file.path()))) {
            EXPECT_EQ(fuzz::wordList(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size()), 0)
                << file.path().filename() << suffix;
            // Counts saved variants, not files, as each table is replayed once for every seed made
            // from it.
            ++tables;
        }
    EXPECT_GT(tables, 0);
}

// The generator replaces the default numbering, giving names such as
// Targets/FuzzRegressions.EveryFoundInputIsHandled/movie_reader that a filter can pick.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, testing::ValuesIn(kTargets),
                         [](const auto& test) { return std::string(test.param.name); });
