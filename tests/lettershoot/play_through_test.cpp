// Plays each letter-shooting movie through the real player (the stage
// runner), as a student would: a shot every turn, mostly on the right card,
// a second shot while the cards fly back, a whole game and a restart.  The
// script is planned with the rules and the player's own random sequence; the
// sounds the player logs must be the ones the rules expect.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <fstream>
#include <random>
#include <sstream>

#include "tests/lettershoot/Fixture.h"

using namespace lex::lettershoot::test;

namespace {

// The player's draws: a Mersenne twister seeded with the run's seed.
class PlayerHost final : public lex::fakes::QuietHost {
public:
    explicit PlayerHost(unsigned seed) : generator_(seed) { }
    std::vector<std::string> sounds;
    int random(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(generator_); }
    void startSound(std::string_view name, int) override { sounds.emplace_back(name); }

private:
    std::mt19937 generator_;
};

struct Plan {
    std::string script;
    long frames = 0;
    long overFrame = 0;
    std::vector<std::string> sounds;
    std::string verdict;
    int shots = 0;
};

Plan planGame(int set, unsigned seed)
{
    PlayerHost draws(seed);
    Rules game(shippedSet(set), draws);
    Plan plan;
    std::ostringstream script;
    auto click = [&](long frame, StagePoint p) {
        script << frame << " click " << p.x << " " << p.y << "\n";
        game.mouseMove(p);
        game.mousePress(p);
        game.mouseRelease(p);
    };
    game.start();
    int lastShotWord = -1;
    bool restarted = false;
    for (long f = 1;; ++f) {
        if (f > 1)
            game.tick();
        if (game.screen() == Rules::Screen::Playing) {
            if (restarted && f > plan.overFrame + 60) {
                plan.frames = f;
                break;
            }
            if (game.clipFrame() == 20 && lastShotWord != game.theWord()) {
                lastShotWord = game.theWord();
                click(f, boardCentre(game, game.theWord() % 4 == 3 ? wrongCard(game) : rightCard(game)));
                ++plan.shots;
            } else if (game.clipFrame() == 60 && game.theWord() == 2 && plan.shots == 2) {
                click(f, boardCentre(game, rightCard(game)));
                ++plan.shots;
            }
        } else if (!restarted) {
            if (plan.overFrame == 0) {
                plan.overFrame = f;
                plan.verdict = game.prize();
            }
            if (f == plan.overFrame + 24) {
                click(f, {560, 452});
                restarted = true;
            }
        }
    }
    plan.script = script.str();
    plan.sounds = draws.sounds;
    return plan;
}

std::vector<std::string> loggedSounds(const std::string& log)
{
    std::vector<std::string> names;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.find(": sound ");
        if (at != std::string::npos)
            names.push_back(line.substr(at + 8, line.find(' ', at + 8) - at - 8));
    }
    return names;
}

}  // namespace

TEST(PlayThrough, EachEntryPlaysAWholeGameAndARestartInThePlayer)
{
    const struct {
        int set;
        unsigned seed;
    } runs[] = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9}};
    for (const auto& run : runs) {
        const Plan plan = planGame(run.set, run.seed);
        const int turns = run.set == 5 ? 12 : 24;
        ASSERT_EQ(plan.shots, turns + 2);  // one more while flying back, one after the restart
        // A wrong shot every fourth turn, the rest right: the verdict is good.
        EXPECT_EQ(plan.verdict, kGoodVerdict);

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string folder = dir.path().toStdString();
        std::ofstream(folder + "/script.txt") << plan.script;
        const QString snaps = QString("%1,%2").arg(plan.overFrame + 1).arg(plan.frames);
        QProcess stage;
        stage.start(QString(LEX_PROGRAM_DIR) + "/lexstage",
                    {"--resource", QString("FLASH%1").arg(run.set + 4), "--seed", QString::number(run.seed), "--frames",
                     QString::number(plan.frames), "--script", dir.filePath("script.txt"), "--snap", snaps, "--out",
                     dir.path(), "--log", dir.filePath("log.txt")});
        ASSERT_TRUE(stage.waitForFinished(120000));
        ASSERT_EQ(stage.exitCode(), 0) << stage.readAllStandardError().toStdString();

        EXPECT_EQ(loggedSounds(lex::fixture::fileText(folder + "/log.txt")), plan.sounds) << "FLASH" << run.set + 4;

        // The over screen: scene and trees, no card.
        const QImage over(dir.filePath(QString("frame%1.png").arg(plan.overFrame + 1, 5, 10, QChar('0'))));
        ASSERT_FALSE(over.isNull());
        int cardPixels = 0;
        for (int y = 0; y < over.height(); ++y)
            for (int x = 0; x < over.width(); ++x) {
                const QRgb p = over.pixel(x, y) & 0xffffff;
                cardPixels += p == 0xff7faa || p == 0x10a9f8 || p == 0xffff00 || p == 0xf64000;
            }
        EXPECT_EQ(cardPixels, 0);
        EXPECT_LT(qBlue(over.pixel(400, 40)), 255);  // the sky, not the white stage
        EXPECT_GT(qBlue(over.pixel(400, 40)), qRed(over.pixel(400, 40)));
    }
}
