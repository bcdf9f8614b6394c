/*
 * Joins the letter-shooting rules and painter into an activity and limits repainting to what
 * changed. A step of the rules runs inside reporting(), which takes a Look at the game before and
 * after it and reports the stage areas where the two differ. The rules hold the state of the game;
 * the painter only reads it. The factory parses the word set before it builds the activity, so a
 * faulty set never reaches the rules.
 */
#include "activities/lettershoot/LetterShootActivity.h"

#include <algorithm>
#include <array>
#include <string>

#include "activities/lettershoot/Rules.h"
#include "activities/lettershoot/Painter.h"
#include "movie/MovieError.h"
#include "toolkit/ActivityRecords.h"
#include "toolkit/RulesActivity.h"

namespace lex {

namespace {

using namespace lettershoot;

bool operator==(StagePoint a, StagePoint b)
{
    return a.x == b.x && a.y == b.y;
}

// What the painter shows of the game.
struct Look {
    // Everything is held by value, so a Look taken before a step keeps the old state while the
    // rules move on. Whatever else the painter comes to draw from the rules needs a member here
    // and a comparison in reporting().
    Rules::Screen screen;
    std::array<bool, 4> drawn;
    std::array<StagePoint, 4> at;
    std::array<std::string, 4> letters;
    std::string word, ratio, prize;
    StagePoint cursor;
    bool sight;

    explicit Look(const Rules& rules)
        : screen(rules.screen()), word(rules.wordLine()), ratio(rules.ratioLine()), prize(rules.prize()),
          cursor(rules.cursor()), sight(rules.sightShown())
    {
        // The rules number the cards 1 to 4, the arrays 0 to 3.
        for (int card = 1; card <= 4; ++card) {
            const auto i = static_cast<std::size_t>(card - 1);
            drawn[i] = rules.cardDrawn(card);
            at[i] = rules.cardPosition(card);
            letters[i] = rules.letter(card);
        }
    }
};

StageBox around(const StageBox& r, double margin)
{
    return {r.left - margin, r.top - margin, r.right + margin, r.bottom + margin};
}

StageBox cardArea(int card, StagePoint at)
{
    // The post hangs below the board, so the box runs from the board's top to the post's foot.
    // Card 1 at (115.2, 242.7) gives 66 to 164.4 across and 208.5 to 309 down, before the margin
    // for smoothed edges.
    const CardShape& shape = kCards[card - 1];
    const StageBox r{at.x + std::min(shape.board.left, shape.post.left), at.y + shape.board.top,
                     at.x + std::max(shape.board.right, shape.post.right), at.y + shape.post.bottom};
    return around(r, 1);
}

StageBox sightArea(StagePoint centre)
{
    // The sight's circle has radius 10 and a pen 1 wide, so it reaches 10.5 from the centre; 12
    // leaves room for smoothed edges.
    return around(StageBox{centre.x, centre.y, centre.x, centre.y}, 12);
}

QImage bitmap(const MovieContent& content, const std::string& name)
{
    const auto it = content.bitmaps.find(name);
    // A null image stands for a bitmap the movie lacks; the painter skips it.
    return it == content.bitmaps.end() ? QImage() : it->second;
}

std::uint64_t stamp(const MovieContent& content, const std::string& name)
{
    const auto it = content.bitmapStamps.find(name);
    // Zero means no stamp, and makes the painter work one out from the pixels.
    return it == content.bitmapStamps.end() ? 0 : it->second;
}

class LetterShootActivity final : public RulesActivity<Rules> {
public:
    LetterShootActivity(std::vector<WordEntry> words, const MovieContent& content, ActivityHost& host)
        : host_(host), rules_(std::move(words), host),
          painter_(bitmap(content, "scene"), bitmap(content, "trees"), stamp(content, "scene"), stamp(content, "trees"),
                   host.handedDownPictures())
    {
    }

    void start() override
    {
        host_.setSystemPointerHidden(true);
        rules_.start();
        // No Look is compared here, so the whole stage is reported.
        host_.stageChanged();
    }
    void paint(QPainter& painter) const override { painter_.paint(painter, rules_); }
    int quietFrames() const override
    {
        // The verdict waits for a click; only the gun sight follows the pointer.
        return rules_.screen() == Rules::Screen::Over && rules_.cursorSettled() ? kUntilInput : 0;
    }

private:
    Rules& rules() override { return rules_; }
    void reporting(const std::function<void()>& step) override
    {
        const Look before(rules_);
        step();
        const Look after(rules_);
        // A new screen changes what is drawn all over the stage, which makes the single areas
        // below needless.
        if (after.screen != before.screen) {
            host_.stageChanged();
            return;
        }
        for (int card = 1; card <= 4; ++card) {
            const auto i = static_cast<std::size_t>(card - 1);
            if (after.drawn[i] == before.drawn[i] && after.at[i] == before.at[i]
                && after.letters[i] == before.letters[i])
                continue;
            // A moved card needs both areas: the old one to uncover what was behind it, the new
            // one to show it. A card that was not drawn before has only the new one.
            if (before.drawn[i])
                host_.stageAreaChanged(cardArea(card, before.at[i]));
            if (after.drawn[i])
                host_.stageAreaChanged(cardArea(card, after.at[i]));
        }
        if (after.word != before.word)
            host_.stageAreaChanged(around(kWordField, 1));
        if (after.ratio != before.ratio)
            host_.stageAreaChanged(around(kRatioField, 1));
        if (after.prize != before.prize)
            host_.stageAreaChanged(around(kPrizeField, 1));
        // Both places are reported here too; when the sight merely appears or vanishes, they are
        // the same one.
        if (!(after.cursor == before.cursor) || after.sight != before.sight) {
            host_.stageAreaChanged(sightArea(before.cursor));
            host_.stageAreaChanged(sightArea(after.cursor));
        }
    }

    ActivityHost& host_;
    Rules rules_;
    Painter painter_;
};

}  // namespace

std::unique_ptr<Activity> makeLetterShootActivity(const MovieContent& content, ActivityHost& host)
{
    static constexpr RecordFaults kFaults{"The letter-shooting movie has no word set \"table\"", ""};
    std::vector<WordEntry> words = readActivityRecords(content, std::array{"table"}, kFaults, parseWordSet);
    return std::make_unique<LetterShootActivity>(std::move(words), content, host);
}

}  // namespace lex
