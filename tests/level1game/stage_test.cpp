// FLASH3 played by the stage runner, every frame drawn: where the ball's
// word stands on each course frame of each ball.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include "activities/level1game/Geometry.h"
#include "tests/level1game/Assets.h"

namespace lex::level1game {
namespace {

// The snapshots show the player area at ratio 1, the stage scaled and centred in it.
const double kScale = std::min(833.0 / 550, 665.0 / 413);
const double kTop = (665 - 413 * kScale) / 2;

struct Ink {
    int pixels = 0;
    double top = 1e9, bottom = -1e9;
};

// The word's red in a band of the stage, in stage pixels.
Ink redInk(const QImage& image, double top, double bottom)
{
    Ink ink;
    const int y0 = std::max(0, int(kTop + top * kScale)),
              y1 = std::min(image.height() - 1, int(kTop + bottom * kScale));
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                ++ink.pixels;
                ink.top = std::min(ink.top, (y - kTop) / kScale);
                ink.bottom = std::max(ink.bottom, (y + 1 - kTop) / kScale);
            }
        }
    return ink;
}

// Unanswered balls of a seeded match, each from its word's first frame to
// its last: the word's baseline stays where the ball carries it, 11.9 px
// above its centre and then, after the turn, 20 px.
TEST(Level1Stage, TheBallsWordRidesAboveTheBallOnEveryFrame)
{
    const std::vector<WordRow> words = test::assetWords();
    const QString out = QString("%1/tests/level1game-word-frames").arg(LEX_BINARY_DIR);
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    const std::string script = (out + "/script.txt").toStdString();
    std::ofstream(script) << "8 click 417 300\n";
    QProcess runner;
    runner.start(QString("%1/lexstage").arg(LEX_PROGRAM_DIR),
                 {"--resource", "FLASH3", "--frames", "420", "--seed", "5", "--script", QString::fromStdString(script),
                  "--snap-every", "1", "--out", out, "--log", out + "/log.txt"});
    ASSERT_TRUE(runner.waitForFinished(120000));
    ASSERT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().toStdString();

    // Each ball's clip starts on its tenth course frame, as its word shows.
    std::map<long, std::string> balls;
    std::ifstream log((out + "/log.txt").toStdString());
    for (std::string line; std::getline(log, line);) {
        const auto at = line.find(": clip ball1 \"sounds/book1/1/");
        if (at == std::string::npos)
            continue;
        const auto begin = at + 29;
        balls[std::stol(line.substr(6, at - 6))] = line.substr(begin, line.rfind(".mp3") - begin);
    }
    ASSERT_GE(balls.size(), 4u);
    int frames = 0;
    for (const auto& [clipFrame, clipKey] : balls) {
        const std::string& key = clipKey;
        const auto row = std::find_if(words.begin(), words.end(), [&](const WordRow& w) { return w.clipKey == key; });
        ASSERT_NE(row, words.end()) << key;
        const bool descends = row->headword.find_first_of("gjpqy") != std::string::npos;
        for (int course = kWordFrame; course < kCourseFrames; ++course) {
            const long frame = clipFrame + course - kWordFrame;
            char name[32];
            std::snprintf(name, sizeof name, "/frame%05ld.png", frame);
            const QImage image(out + name);
            if (image.isNull())
                continue;  // past the run's end
            const BallPose pose = ballPose(course);
            const double baseline = pose.centre.y - pose.wordRise;
            const Ink ink = redInk(image, pose.centre.y - 70, pose.centre.y + 60);
            const std::string where = row->headword + ", course frame " + std::to_string(course);
            ASSERT_GT(ink.pixels, 20) << where;
            // Its foot on the baseline, or a descender's depth below it; never down by the ball.
            EXPECT_GT(ink.bottom, baseline - 1.5) << where;
            EXPECT_LT(ink.bottom, baseline + (descends ? 6 * pose.wordSize : 1.5)) << where;
            EXPECT_GT(ink.top, baseline - 20 * pose.wordSize) << where;
            ++frames;
        }
    }
    EXPECT_GE(frames, 4 * (kCourseFrames - kWordFrame));
}

}  // namespace
}  // namespace lex::level1game
