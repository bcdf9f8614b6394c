// A student's whole session with each stored movie, played by the stage
// runner: the pass forward to the last word and back, the again button, a
// whole quiz, resetbt, and the pass once more.  Checks the clips it asked for
// and leaves snapshots of every kind of screen in the build tree.

#include <fstream>
#include <set>
#include <sstream>

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

#include "tests/acquaintance/Fixture.h"

namespace lex::acquaintance {
namespace {

struct Movie {
    const char* resource;
    int level;
};

const Movie movies[] = {{"FLASH2", 1}, {"FLASH4", 2}};

class StageRun : public ::testing::TestWithParam<Movie> { };

TEST_P(StageRun, StudentSession)
{
    const Movie& m = GetParam();
    const Level level = test::loadLevel(m.level);
    const test::ButtonSpots& spot = test::buttonSpots(m.level);
    const int n = static_cast<int>(level.words.size());

    // Frame 1 is the opening, frame 2 the menu; then one click a frame.
    std::ostringstream script;
    // The counter names the last frame the script uses, so the first click falls on frame 3.
    long frame = 2;
    std::map<std::string, long> shots;
    auto click = [&](StagePoint p) { script << ++frame << " click " << p.x << " " << p.y << "\n"; };
    // A picture belongs to the frame of the latest click, so shot must directly follow the click
    // whose result it records.
    auto shot = [&](const std::string& name) { shots[name] = frame; };
    shots["opening"] = 1;
    shots["menu"] = 2;
    click(spot.enterPass);
    shot("word-first");
    for (int s = 1; s < n; ++s) {
        click(spot.next);
        if (s == 1)
            shot("word-second");
    }
    shot("word-last");
    for (int s = 1; s < n; ++s) {
        click(spot.previous);
        if (s == 1)
            shot("word-back-from-last");
    }
    // The backward walk ended on the first word. These clicks return to the last one before again
    // is pressed, and their n - 1 clips are part of the count checked below.
    for (int s = 1; s < n; ++s)
        click(spot.next);
    click(spot.again);
    shot("menu-again");
    click(spot.enterPractice);
    shot("intro");
    click(spot.start);
    shot("question-first");
    for (int q = 0; q < n; ++q) {
        click(spot.letters[q % 4]);
        if (q == n / 2)
            shot("question-middle");
    }
    shot("question-end");
    // The clip count below would catch this click if it started a sound.
    click(spot.letters[0]);  // dead
    click(spot.reset);
    shot("menu-reset");
    click(spot.enterPass);
    shot("word-first-again");

    const QString out = QString("%1/tests/acquaintance-%2").arg(LEX_BINARY_DIR, m.resource);
    // An old run must go first: QFile::rename refuses to overwrite, so stale named pictures would
    // survive the renaming below.
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    const std::string scriptPath = (out + "/script.txt").toStdString();
    // The temporary stream closes at the end of this statement, which puts the script on disk
    // before the runner starts.
    std::ofstream(scriptPath) << script.str();
    std::string snapList;
    // The map sorts by name, so the frame numbers go out in name order, not in time order.
    for (const auto& [name, f] : shots)
        snapList += (snapList.empty() ? "" : ",") + std::to_string(f);

    QProcess runner;
    runner.start(QString("%1/lexstage").arg(LEX_PROGRAM_DIR),
                 {"--resource", m.resource, "--frames", QString::number(frame), "--seed", "7", "--script",
                  QString::fromStdString(scriptPath), "--snap", QString::fromStdString(snapList), "--out", out, "--log",
                  out + "/log.txt"});
    ASSERT_TRUE(runner.waitForFinished(120000));
    ASSERT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().toStdString();
    for (const auto& [name, f] : shots) {
        // Frame 3 becomes /frame00003.png, which has to match the runner's own numbering.
        char file[32];
        std::snprintf(file, sizeof file, "/frame%05ld.png", f);
        QFile::rename(out + file, out + "/" + QString::fromStdString(name) + ".png");
    }

    std::vector<std::string> clips;
    std::ifstream log((out + "/log.txt").toStdString());
    for (std::string line; std::getline(log, line);) {
        auto at = line.find(": clip sound \"");
        if (at == std::string::npos)
            continue;
        // The searched text is 14 characters long, its opening quote included, so begin is the
        // first character of the path. The last quote on the line ends it.
        auto begin = at + 14;
        clips.push_back(line.substr(begin, line.rfind('"') - begin));
    }
    auto clipOf = [&](int word) {
        return "sounds/book1/" + std::to_string(m.level) + "/" + level.words[word].headword + ".mp3";
    };
    // Entering the pass asks for one clip, then the walks forward, back and forward again ask for
    // n - 1 each. With n = 60 that is 3 * 59 + 1 = 178, and the quiz and the final pass bring the
    // total to 239.
    const std::size_t pass = static_cast<std::size_t>(3 * (n - 1) + 1);
    // This has to stop the test on a mismatch, because the indexes and iterator ranges below rely
    // on the exact count.
    ASSERT_EQ(clips.size(), pass + static_cast<std::size_t>(n) + 1);
    EXPECT_EQ(clips[0], clipOf(0));
    EXPECT_EQ(clips[static_cast<std::size_t>(n - 1)], clipOf(n - 1));
    // The first word sounds at index 0 and the last at n - 1, so the walk back reaches the first
    // again at 2 * (n - 1), which is 118 for n = 60.
    EXPECT_EQ(clips[static_cast<std::size_t>(2 * (n - 1))], clipOf(0));
    // The range leaves out the clip of the pass entered after the reset. It holds n quiz clips, so
    // n distinct ones mean that no word was asked twice.
    std::set<std::string> asked(clips.begin() + static_cast<long>(pass), clips.end() - 1);
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(clips.back(), clipOf(0));
}

INSTANTIATE_TEST_SUITE_P(Movies, StageRun, ::testing::ValuesIn(movies),
                         [](const auto& test) { return std::string(test.param.resource); });

}  // namespace
}  // namespace lex::acquaintance
