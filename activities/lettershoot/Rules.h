#pragma once
// The letter-shooting game's rules: the turn timeline of the card clip, the
// dealing of letters, shots, counts, the verdict and the restart.  Plain C++,
// driven frame by frame through tick() and the mouse, so a test can replay a
// game exactly from a fixed random sequence.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "activities/lettershoot/Geometry.h"
#include "activities/lettershoot/WordSet.h"
#include "toolkit/ActivityHost.h"

namespace lex::lettershoot {

inline constexpr int kTurnFrames = 77;
inline constexpr int kFirstShotFrame = 12;
inline constexpr int kInFrame = 57;  // the label `in`: the cards start back after it

// "58%": the integer part of hits x 100 / clicks, computed exactly.
std::string hitRateText(std::int64_t hitTimes, std::int64_t clickTimes);
// True when hits / clicks is greater than 0.6; false for a game without a shot.
bool isGoodShooting(std::int64_t hitTimes, std::int64_t clickTimes);
// howManyNum different integers from 1 to arrayLength: the first entries of
// 1..arrayLength after one pass of swaps with random(arrayLength) partners.
std::vector<int> getRandom(int arrayLength, int howManyNum, ActivityHost& host);

inline constexpr const char* kGoodVerdict = "枪法真棒！";
inline constexpr const char* kPoorVerdict = "你的枪法可不怎么样呀……";

class Rules {
public:
    enum class Screen { Playing, Over };

    Rules(std::vector<WordEntry> words, ActivityHost& host);

    // Load (and restart): counts to zero, the first word asked at once.
    void start();
    // One frame of 12 a second.
    void tick();
    void mousePress(StagePoint stagePoint);
    void mouseRelease(StagePoint stagePoint);
    void mouseMove(StagePoint stagePoint);
    // The pointer left the stage: the gun sight goes until it comes back.
    void mouseLeave();

    Screen screen() const { return screen_; }
    int clipFrame() const { return clipFrame_; }
    // Cards are numbered 1 to 4.
    bool cardDrawn(int card) const;
    bool cardTakesShots(int card) const;
    StagePoint cardPosition(int card) const;
    const std::string& letter(int card) const { return letters_[static_cast<std::size_t>(card - 1)]; }
    // The card on top that takes a shot at this point, 0 for none.
    int cardAt(StagePoint stagePoint) const;

    const std::string& wordLine() const { return displayWord_; }
    const std::string& ratioLine() const { return displayRatio_; }
    const std::string& prize() const { return prize_; }
    StagePoint cursor() const { return cursor_; }
    // The gun sight stands where the pointer was last seen (it follows on ticks).
    bool cursorSettled() const
    {
        return !pointerKnown_ || (cursor_.x == pointer_.x && cursor_.y == pointer_.y && sightAway_ == pointerAway_);
    }
    // Where the system's pointer shows instead, off the stage, no sight is drawn.
    bool sightShown() const { return !sightAway_; }

    int clickTimes() const { return clickTimes_; }
    int hitTimes() const { return hitTimes_; }
    int theWord() const { return theWord_; }
    int wordsAmount() const { return static_cast<int>(words_.size()); }
    const std::string& theLetter() const { return theLetter_; }
    const std::string& curCorrectWord() const { return curCorrectWord_; }

private:
    void nextWord();
    void setLetter();
    void hitTarget(int whichLetter);
    void enterOver();

    std::vector<WordEntry> words_;
    ActivityHost& host_;
    std::vector<std::string> letterList_;

    Screen screen_ = Screen::Playing;
    int clipFrame_ = 1;
    std::array<bool, 4> gone_{};  // gone in this turn: no more shots until the next turn
    int pressedCard_ = 0;
    bool pressedRestart_ = false;

    int theWord_ = 0;
    std::string curWord_;
    std::string curCorrectWord_;
    int underlinePosition_ = 0;
    std::string theLetter_;
    std::array<std::string, 4> letters_;
    int clickTimes_ = 0;
    int hitTimes_ = 0;

    std::string displayWord_;
    std::string displayRatio_;
    std::string prize_;

    bool pointerKnown_ = false;
    bool pointerAway_ = false, sightAway_ = false;
    StagePoint pointer_;
    StagePoint cursor_ = kCursorAtLoad;
};

}  // namespace lex::lettershoot
