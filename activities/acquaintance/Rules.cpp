/*
 * Moves the activity between its screens and runs the word pass and the quiz. The opening gives
 * way to the menu on the first tick; after that, clicks drive everything. The menu refills the two
 * word lists, the pass walks them by index, and the practice intro adds four option lists of the
 * same length. Each answer then removes its word from all six lists, and an empty list ends the
 * quiz and wakes the reset button.
 */
#include "activities/acquaintance/Rules.h"

#include "toolkit/Clips.h"

namespace lex::acquaintance {

void buildOptionLists(const Level& level, std::vector<std::string>* lists[4])
{
    const std::size_t n = level.words.size();
    lists[0]->clear();
    for (const Word& w : level.words)
        lists[0]->push_back(w.gloss);
    // Each wrong-option list is the gloss column shifted round: with 10 words and a rotation of 3,
    // entry 8 takes the gloss of word (8 + 3) % 10 = 1.
    for (int m = 1; m < 4; ++m) {
        std::vector<std::string>& list = *lists[m];
        list.assign(n, {});
        for (std::size_t j = 0; j < n; ++j)
            list[j] = level.words[(j + static_cast<std::size_t>(level.rotations[m - 1])) % n].gloss;
    }
    // Done last, so that fixed texts replace the rotated ones. List numbers start at 1, so list 2
    // is lists[1].
    for (const FixedEntry& f : level.fixed)
        (*lists[f.list - 1])[static_cast<std::size_t>(f.index)] = f.text;
}

Rules::Rules(const Level& level, ActivityHost& host) : level_(level), host_(host) { }

void Rules::start()
{
    screen_ = Screen::Opening;
}

void Rules::tick()
{
    // The opening frame lasts one frame; every later screen waits for clicks.
    if (screen_ == Screen::Opening)
        enterMenu();
}

// The lists are refilled from the level because the quiz erases from them; without this a second
// pass or practice would find words missing.
void Rules::enterMenu()
{
    englsiword.clear();
    chineseword.clear();
    for (const Word& w : level_.words) {
        englsiword.push_back(w.headword);
        chineseword.push_back(w.gloss);
    }
    screen_ = Screen::Menu;
}

void Rules::playClipOf(const std::string& headword)
{
    // A key that could leave the sounds folder plays nothing.
    if (auto path = pronunciationClipPath(level_.unit, headword))
        host_.playClip("sound", *path);
}

void Rules::showWord()
{
    screen_ = Screen::Word;
    eword = englsiword[static_cast<std::size_t>(i)];
    cword = chineseword[static_cast<std::size_t>(i)];
    playClipOf(eword);
}

void Rules::enterIntro()
{
    screen_ = Screen::Intro;
    score = 0;
    wrong = 0;
    std::vector<std::string>* lists[4] = {&chineseword1, &chineseword2, &chineseword3, &chineseword4};
    buildOptionLists(level_, lists);
}

void Rules::enterQuestion()
{
    screen_ = Screen::Question;
    nl = static_cast<int>(englsiword.size());
    if (nl == 0) {
        // The last question and its options stay as they were.
        resetbtActive = true;
        return;
    }
    nnum = host_.random(nl);
    if (nnum < 0 || nnum >= nl)
        nnum = 0;
    const auto at = static_cast<std::size_t>(nnum);
    question = englsiword[at];
    playClipOf(question);
    resetbtActive = false;
    k = host_.random(4);
    if (k < 0 || k > 3)
        k = 0;
    const std::string* options[4] = {&chineseword1[at], &chineseword2[at], &chineseword3[at], &chineseword4[at]};
    // The right gloss, option 0, lands on letter k and the others follow, wrapping round: with k =
    // 3 they go to answers 3, 0, 1 and 2.
    for (int m = 0; m < 4; ++m)
        answer[(k + m) % 4] = *options[m];
}

// The answer is judged by its text, so an option that reads the same as the right gloss also
// scores. The word leaves all six lists whether or not it was answered correctly, which keeps
// their indexes aligned and asks each table entry once. Once nl is 0, letters do nothing.
void Rules::answerLetter(int letter)
{
    if (nl == 0)
        return;
    const auto at = static_cast<std::size_t>(nnum);
    if (answer[letter] == chineseword[at])
        ++score;
    else
        ++wrong;
    for (auto* list : {&englsiword, &chineseword, &chineseword1, &chineseword2, &chineseword3, &chineseword4})
        list->erase(list->begin() + nnum);
    enterQuestion();
}

void Rules::click(Button button)
{
    const int last = wordCount() - 1;
    switch (screen_) {
    case Screen::Opening:
        break;
    case Screen::Menu:
        if (button == Button::EnterPass) {
            i = 0;
            showWord();
        } else if (button == Button::EnterPractice) {
            enterIntro();
        }
        break;
    case Screen::Word:
        if (button == Button::Next && i < last) {
            ++i;
            showWord();
        } else if (button == Button::Previous && i > 0) {
            --i;
            showWord();
        } else if (button == Button::Again && i == last) {
            i = 0;
            enterMenu();
        }
        break;
    case Screen::Intro:
        if (button == Button::Start)
            enterQuestion();
        break;
    case Screen::Question:
        // Relies on LetterA to LetterD standing in a row in the enum; the difference is the index
        // into answer.
        if (button >= Button::LetterA && button <= Button::LetterD)
            answerLetter(static_cast<int>(button) - static_cast<int>(Button::LetterA));
        else if (button == Button::Reset && resetbtActive)
            enterMenu();
        break;
    }
}

bool Rules::isShown(const Element& element) const
{
    // Conditions speak of the word being shown, so on other screens they are ignored and the
    // element appears.
    if (screen_ != Screen::Word)
        return true;
    return shownFor(element.shown, i, wordCount());
}

std::string Rules::fieldText(const std::string& variable) const
{
    if (variable == "eword")
        return eword;
    if (variable == "cword")
        return cword;
    if (variable == "score")
        return std::to_string(score);
    if (variable == "wrong")
        return std::to_string(wrong);
    if (variable == "question")
        return question;
    // The length test keeps out longer names; \"answer3\" gives '3' - '1' = 2, the third answer.
    if (variable.size() == 7 && variable.compare(0, 6, "answer") == 0 && variable[6] >= '1' && variable[6] <= '4')
        return answer[variable[6] - '1'];
    return {};
}

}  // namespace lex::acquaintance
