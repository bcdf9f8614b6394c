/*
 * Runs a game as a chain of turns on one frame counter. start() asks the first word; each tick()
 * moves the counter on, and its wrap to 1 deals the next word or, once none is left, the closing
 * screen. Card places are computed from that counter, so a shot only has to set it to send the
 * cards back. A press is remembered and acts on release over the same target.
 */
#include "activities/lettershoot/Rules.h"

#include <utility>

namespace lex::lettershoot {

std::string hitRateText(std::int64_t hitTimes, std::int64_t clickTimes)
{
    if (clickTimes <= 0)
        return {};
    // Multiplied first, since the integer quotient alone would be 0 below a full score: 7 of 12
    // gives 700 / 12 = 58.
    return std::to_string(hitTimes * 100 / clickTimes) + "%";
}

bool isGoodShooting(std::int64_t hitTimes, std::int64_t clickTimes)
{
    // Cross-multiplied to stay in integers, so exactly 0.6 fails: 3 of 5 compares 15 > 15, 4 of 6
    // compares 20 > 18.
    return clickTimes > 0 && hitTimes * 5 > clickTimes * 3;
}

std::vector<int> getRandom(int arrayLength, int howManyNum, ActivityHost& host)
{
    std::vector<int> list;
    for (int n = 1; n <= arrayLength; ++n)
        list.push_back(n);
    // Swaps only reorder the list, so its numbers stay different. The pass runs in full even when
    // few are wanted; stopping early would draw fewer random numbers and change every later deal
    // of a replayed sequence.
    for (int i = 0; i < arrayLength; ++i) {
        const int j = host.random(arrayLength);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
    if (howManyNum < arrayLength)
        list.resize(static_cast<std::size_t>(howManyNum < 0 ? 0 : howManyNum));
    return list;
}

Rules::Rules(std::vector<WordEntry> words, ActivityHost& host) : words_(std::move(words)), host_(host)
{
    for (char c = 'a'; c <= 'z'; ++c)
        letterList_.emplace_back(1, c);
}

void Rules::start()
{
    clickTimes_ = 0;
    hitTimes_ = 0;
    theWord_ = 0;
    screen_ = Screen::Playing;
    displayWord_.clear();
    displayRatio_.clear();
    prize_.clear();
    pressedCard_ = 0;
    pressedRestart_ = false;
    gone_ = {};
    clipFrame_ = 1;
    // Must come last: with no words it switches the screen to Over at once, which the assignments
    // above would undo.
    nextWord();
}

void Rules::tick()
{
    // Ahead of the screen test, so the sight follows the pointer on the closing screen too.
    if (pointerKnown_) {
        cursor_ = pointer_;
        sightAway_ = pointerAway_;
    }
    if (screen_ != Screen::Playing)
        return;

    clipFrame_ = clipFrame_ == kTurnFrames ? 1 : clipFrame_ + 1;
    if (clipFrame_ == 1) {
        gone_ = {};
        pressedCard_ = 0;
        nextWord();
        return;
    }
    for (int card = 1; card <= 4; ++card) {
        if (clipFrame_ == 2 * card)
            host_.startSound("outCard");
        // The flag outlasts a jump of the clip. Card 1 is gone from frame 63; a shot at card 4 on
        // frame 65 sets the clip back to 57, where card 1 is drawn again but takes no shot.
        if (clipFrame_ >= 61 + 2 * card)
            gone_[static_cast<std::size_t>(card - 1)] = true;
    }
    if (pressedCard_ != 0 && !cardTakesShots(pressedCard_))
        pressedCard_ = 0;
}

bool Rules::cardDrawn(int card) const
{
    return screen_ == Screen::Playing && clipFrame_ >= 2 * card && clipFrame_ < 61 + 2 * card;
}

bool Rules::cardTakesShots(int card) const
{
    return cardDrawn(card) && clipFrame_ >= kFirstShotFrame && !gone_[static_cast<std::size_t>(card - 1)];
}

StagePoint Rules::cardPosition(int card) const
{
    // Card 1, for example, is hidden up to frame 2, halfway out on 4, fully out from 6 to 57, and
    // hidden again on 62, the last frame it is drawn.
    const CardShape& shape = kCards[card - 1];
    const int placed = 2 * card;         // placed hidden, then 4 steps out
    const int backFrom = 55 + 2 * card;  // 5 steps back, landing at 60 + 2 * card
    auto between = [](StagePoint from, StagePoint to, int step, int steps) {
        if (step >= steps)
            return to;
        const double t = static_cast<double>(step) / steps;
        return StagePoint{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    };
    if (clipFrame_ <= placed)
        return shape.hidden;
    if (clipFrame_ <= placed + 4)
        return between(shape.hidden, shape.out, clipFrame_ - placed, 4);
    if (clipFrame_ <= backFrom)
        return shape.out;
    return between(shape.out, shape.hidden, clipFrame_ - backFrom, 5);
}

int Rules::cardAt(StagePoint p) const
{
    for (int card = 1; card <= 4; ++card) {
        if (!cardTakesShots(card))
            continue;
        const StagePoint at = cardPosition(card);
        const StagePoint local{p.x - at.x, p.y - at.y};
        const CardShape& shape = kCards[card - 1];
        if (shape.board.contains(local) || shape.post.contains(local))
            return card;
    }
    return 0;
}

void Rules::mousePress(StagePoint p)
{
    if (screen_ == Screen::Playing)
        pressedCard_ = cardAt(p);
    else
        pressedRestart_ = kRestartButton.contains(p);
}

void Rules::mouseRelease(StagePoint p)
{
    if (screen_ == Screen::Playing) {
        const int card = pressedCard_;
        pressedCard_ = 0;
        // Looked up afresh because the card may have moved since the press.
        if (card != 0 && cardAt(p) == card)
            hitTarget(card);
        return;
    }
    const bool restart = pressedRestart_ && kRestartButton.contains(p);
    pressedRestart_ = false;
    if (restart) {
        host_.startSound("back");
        start();
    }
}

void Rules::mouseMove(StagePoint p)
{
    pointer_ = p;
    pointerKnown_ = true;
    pointerAway_ = false;
}

void Rules::mouseLeave()
{
    pointerAway_ = sightAway_ = true;
}

void Rules::nextWord()
{
    if (theWord_ == wordsAmount()) {
        enterOver();
        return;
    }
    const WordEntry& entry = words_[static_cast<std::size_t>(theWord_)];
    curWord_ = entry.puzzleLine;
    curCorrectWord_ = entry.headword;
    displayWord_ = curWord_;
    const auto puzzle = utf8Characters(curWord_);
    underlinePosition_ = 0;
    // Counts characters, not bytes, so one index serves both texts: "c_t" and "cat" give 1 and the
    // letter "a".
    while (underlinePosition_ < static_cast<int>(puzzle.size())
           && puzzle[static_cast<std::size_t>(underlinePosition_)] != "_")
        ++underlinePosition_;
    const auto word = utf8Characters(curCorrectWord_);
    theLetter_ = underlinePosition_ < static_cast<int>(word.size()) ? word[static_cast<std::size_t>(underlinePosition_)]
                                                                    : std::string();
    setLetter();
    ++theWord_;
}

void Rules::setLetter()
{
    bool letterRepeated = true;
    const auto myArr = getRandom(static_cast<int>(letterList_.size()), 4, host_);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& tempLetter = letterList_[static_cast<std::size_t>(myArr[i] - 1)];
        letters_[i] = tempLetter;
        if (tempLetter == theLetter_)
            letterRepeated = false;
    }
    // Still true when no dealt letter is the answer, which then replaces a random one. Either way
    // the answer stands on exactly one card, as the dealt letters differ.
    if (letterRepeated)
        letters_[static_cast<std::size_t>(host_.random(4))] = theLetter_;
}

void Rules::hitTarget(int whichLetter)
{
    ++clickTimes_;
    if (letter(whichLetter) == theLetter_) {
        ++hitTimes_;
        displayRatio_ = hitRateText(hitTimes_, clickTimes_);
        displayWord_ = curCorrectWord_;
        host_.startSound("hit");
    } else {
        displayRatio_ = hitRateText(hitTimes_, clickTimes_);
        host_.startSound("notHit");
    }
    // Hit or miss, the turn ends: on the next tick, frame 58, card 1 starts back.
    clipFrame_ = kInFrame;
}

void Rules::enterOver()
{
    screen_ = Screen::Over;
    pressedCard_ = 0;
    pressedRestart_ = false;
    prize_ = isGoodShooting(hitTimes_, clickTimes_) ? kGoodVerdict : kPoorVerdict;
}

}  // namespace lex::lettershoot
