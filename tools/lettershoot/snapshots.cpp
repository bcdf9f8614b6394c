// Developer tool: plays one letter-shooting movie's content headless and
// writes PNG snapshots at 833 x 665, the player's area, for looking at.
//   lettershoot_snapshots <source dir> <set 1..5> <output dir> [first word index]

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/Fonts.h"
#include "activities/lettershoot/Game.h"
#include "activities/lettershoot/Painter.h"

using namespace lex::lettershoot;

namespace {

// Gives the game repeatable random numbers from a fixed seed and prints sounds instead of playing
// them.
class ZeroEnv final : public GameEnv {
public:
    unsigned state = 12345;
    int random(int n) override
    {
        // Unsigned arithmetic wraps here without undefined behaviour. The result comes from bit 16
        // upwards because the low bits of such a generator repeat quickly. The state moves on even
        // when n is not positive and the answer is 0.
        state = state * 1103515245u + 12345u;
        return n > 0 ? static_cast<int>((state >> 16) % static_cast<unsigned>(n)) : 0;
    }
    void play(Sound sound) override
    {
        // The enum's value is the index, so the names must stay in the order of Sound.
        static const char* names[] = {"outCard", "hit", "notHit", "back"};
        std::printf("  sound %s\n", names[static_cast<int>(sound)]);
    }
};

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void snap(const Painter& painter, const Game& game, const QString& path)
{
    QImage image(833, 665, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The smaller ratio fits the whole stage: 833 / 640 is about 1.30 against 665 / 480 at about
    // 1.39. The stage is then 624.75 high, leaving a white margin of about 20 above and below.
    const double scale = std::min(833.0 / 640, 665.0 / 480);
    p.translate((833 - 640 * scale) / 2, (665 - 480 * scale) / 2);
    p.scale(scale, scale);
    p.setClipRect(QRectF(0, 0, 640, 480));
    painter.paint(p, game);
    p.end();
    image.save(path);
    std::printf("%s: frame %d, word %d, shots %d, hits %d\n", qPrintable(path), game.clipFrame(), game.theWord(),
                game.clickTimes(), game.hitTimes());
}

// Cards count from 1 but kCards from 0. The point lies 10 units inside the board's corner at the
// card's present position, so it has to be worked out again once the card has moved.
Point boardPoint(const Game& game, int card)
{
    const Point at = game.cardPosition(card);
    return {at.x + kCards[card - 1].board.left + 10, at.y + kCards[card - 1].board.top + 10};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s <source dir> <set 1..5> <output dir> [first word index]\n", argv[0]);
        return 2;
    }
    // Must come before QGuiApplication, which picks its platform when constructed. The final 0
    // keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    lex::installFontSubstitutions();

    const std::string source = argv[1];
    const QString out = QString::fromLocal8Bit(argv[3]) + "/set" + argv[2] + "-";
    ZeroEnv env;
    Game game(parseWordSet(readFile(source + "/assets/words/lettershoot" + argv[2] + ".tsv")), env);
    Painter painter(QImage(QString::fromStdString(source + "/assets/lettershoot/scene.jpg")),
                    QImage(QString::fromStdString(source + "/assets/lettershoot/trees.png")));
    // Does nothing when the clip is already on the frame, and gives up after one turn's worth of
    // ticks, so a frame that never comes cannot hang the tool.
    auto tickTo = [&](int frame) {
        for (int i = 0; i < kTurnFrames && game.clipFrame() != frame; ++i)
            game.tick();
    };
    auto rightCard = [&] {
        for (int c = 1; c <= 4; ++c)
            if (game.letter(c) == game.theLetter())
                return c;
        return 0;
    };

    game.start();
    game.move({300, 120});
    // Quiet turns up to the word asked for.
    const int firstWord = argc == 5 ? std::atoi(argv[4]) : 0;
    while (game.theWord() <= firstWord && game.screen() == Game::Screen::Playing)
        for (int i = 0; i < kTurnFrames; ++i)
            game.tick();
    tickTo(5);
    snap(painter, game, out + "1-rising.png");
    tickTo(20);
    game.move(boardPoint(game, 3));
    game.tick();
    snap(painter, game, out + "2-out.png");
    const Point hit = boardPoint(game, rightCard());
    game.move(hit);
    game.tick();
    game.press(hit);
    game.release(hit);
    snap(painter, game, out + "3-hit.png");
    tickTo(62);
    snap(painter, game, out + "4-flyback.png");
    tickTo(1);
    tickTo(30);
    // Picks a wrong card: 4, or 3 when 4 is the right one.
    const Point miss = boardPoint(game, rightCard() == 4 ? 3 : 4);
    game.move(miss);
    game.tick();
    game.press(miss);
    game.release(miss);
    snap(painter, game, out + "5-miss.png");
    // The rest of the game: the right card on every other turn.
    while (game.screen() == Game::Screen::Playing) {
        tickTo(15);
        if (game.theWord() % 2 == 0) {
            const Point p = boardPoint(game, rightCard());
            game.press(p);
            game.release(p);
        }
        // Leaving frame 15 matters: otherwise the next tickTo(15) would return at once and the
        // loop would not advance.
        tickTo(1);
    }
    game.move({560, 452});
    game.tick();
    snap(painter, game, out + "6-over.png");
    game.press({560, 452});
    game.release({560, 452});
    game.tick();
    game.tick();
    snap(painter, game, out + "7-restarted.png");
    return 0;
}
