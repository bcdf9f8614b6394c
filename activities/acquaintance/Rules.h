#pragma once
// The word acquaintance activity's rules: the screens' flow, the
// acquaintance pass and the first-practice quiz.  Plain C++, driven by
// start(), tick() and clicks on buttons.

#include <string>
#include <string_view>
#include <vector>

#include "activities/acquaintance/Level.h"
#include "toolkit/ActivityHost.h"

namespace lex::acquaintance {

class Rules {
public:
    Rules(const Level& level, ActivityHost& host);

    void start();  // the opening frame
    void tick();
    void click(Button button);

    // Whether the button is drawn on the current screen (it may still be dead).
    bool isShown(const Element& element) const;

    // The current text of a field's variable.
    std::string fieldText(const std::string& variable) const;

    Screen screen() const { return screen_; }
    int wordCount() const { return static_cast<int>(level_.words.size()); }

    // The activity's variables, under their own names.
    std::vector<std::string> englsiword, chineseword;
    std::vector<std::string> chineseword1, chineseword2, chineseword3, chineseword4;
    int i = 0;
    std::string eword, cword;
    int score = 0, wrong = 0, nl = 0, nnum = 0, k = 0;
    std::string question;
    std::string answer[4];  // answer1 .. answer4
    bool resetbtActive = false;

private:
    void enterMenu();
    void showWord();
    void enterIntro();
    void enterQuestion();
    void answerLetter(int letter);
    void playClipOf(const std::string& headword);

    const Level& level_;
    ActivityHost& host_;
    Screen screen_ = Screen::Opening;
};

// The four option lists of a level, full length, as the practice intro
// screen builds them.
void buildOptionLists(const Level& level, std::vector<std::string>* lists[4]);

}  // namespace lex::acquaintance
