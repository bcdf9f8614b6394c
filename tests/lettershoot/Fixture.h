#pragma once
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "activities/lettershoot/Rules.h"
#include "tests/support/Files.h"
#include "tests/support/QuietHost.h"

namespace lex::lettershoot::test {

using namespace lex::lettershoot;
using lex::StageBox;
using lex::StagePoint;

// Random draws from a script, then from a seeded generator (or 0); sounds recorded.
class ScriptedHost final : public lex::fakes::QuietHost {
public:
    std::deque<int> script;
    bool seeded = false;
    std::mt19937 generator{1};
    std::vector<std::string> sounds;  // linkage names
    std::vector<int> asked;           // the n of every draw

    int random(int n) override
    {
        asked.push_back(n);
        if (!script.empty()) {
            const int v = script.front();
            script.pop_front();
            return v;
        }
        return seeded ? std::uniform_int_distribution<int>(0, n - 1)(generator) : 0;
    }
    void startSound(std::string_view name, int) override { sounds.emplace_back(name); }
};

// Word set n (1 to 5) as the movies FLASH5..FLASH9 carry it.
inline std::vector<WordEntry> shippedSet(int n)
{
    return parseWordSet(
        fixture::fileText(std::string(LEX_SOURCE_DIR) + "/assets/words/lettershoot" + std::to_string(n) + ".tsv"));
}

inline StagePoint boardCentre(const Rules& game, int card)
{
    const StageBox& b = kCards[card - 1].board;
    const StagePoint at = game.cardPosition(card);
    return {at.x + (b.left + b.right) / 2, at.y + (b.top + b.bottom) / 2};
}

inline void shoot(Rules& game, StagePoint p)
{
    game.mousePress(p);
    game.mouseRelease(p);
}

inline void shootCard(Rules& game, int card)
{
    shoot(game, boardCentre(game, card));
}

// Ticks until the card clip stands at `frame` (within at most one turn).
inline void tickTo(Rules& game, int frame)
{
    for (int i = 0; i < kTurnFrames && game.clipFrame() != frame; ++i)
        game.tick();
}

// The card (1 to 4) that shows the right letter.
inline int rightCard(const Rules& game)
{
    for (int card = 1; card <= 4; ++card)
        if (game.letter(card) == game.theLetter())
            return card;
    return 0;
}
inline int wrongCard(const Rules& game)
{
    return rightCard(game) == 1 ? 2 : 1;
}

}  // namespace lex::lettershoot::test
