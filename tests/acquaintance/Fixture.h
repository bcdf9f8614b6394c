#pragma once
// Shared by the acquaintance tests: the levels as the movies carry them and
// a host with a fixed random sequence that records the clips asked for.

#include <string>
#include <vector>

#include "activities/acquaintance/Level.h"
#include "activities/acquaintance/Rules.h"
#include "tests/support/Files.h"
#include "tests/support/QuietHost.h"
#include "toolkit/StageGeometry.h"
#include "toolkit/MovieContent.h"

namespace lex::acquaintance::test {

inline std::string readAsset(const std::string& relative)
{
    return fixture::fileText(std::string(LEX_SOURCE_DIR) + "/assets/" + relative);
}

// The records the level's movie carries.
inline MovieContent movieContent(int level)
{
    MovieContent c;
    c.stageWidth = 720;
    c.stageHeight = 550;
    c.background = QColor(0x3d, 0x76, 0xb6);
    c.activityKind = "acquaintance";
    c.data["table"] = readAsset("words/level" + std::to_string(level) + ".tsv");
    c.data["screens"] = readAsset("acquaintance/level" + std::to_string(level) + ".screens");
    return c;
}

inline Level loadLevel(int level)
{
    MovieContent c = movieContent(level);
    return parseLevel(c.data["screens"], parseWordTable(c.data["table"]));
}

class FakeHost final : public lex::fakes::QuietHost {
public:
    // `handedDown`: the store the player would hand pictures down through.
    explicit FakeHost(std::vector<int> sequence = {0}, KeptPictures* handedDown = nullptr)
        : sequence_(std::move(sequence)), handedDown_(handedDown)
    {
    }

    // Each draw takes the next number of the sequence (cycled), modulo n.
    int random(int n) override
    {
        if (n <= 0)
            return 0;
        int v = sequence_[next_++ % sequence_.size()];
        draws.push_back(n);
        return ((v % n) + n) % n;
    }
    void playClip(std::string_view voice, std::string_view path) override
    {
        clips.push_back(std::string(voice) + "|" + std::string(path));
    }
    KeptPictures* handedDownPictures() override { return handedDown_; }

    std::vector<std::string> clips;
    std::vector<int> draws;  // the n of every draw, in order

private:
    std::vector<int> sequence_;
    std::size_t next_ = 0;
    KeptPictures* handedDown_;
};

// Where a student clicks on each level's screens: the buttons' centres.
struct ButtonSpots {
    StagePoint enterPass, enterPractice, next, previous, again, start, letters[4], reset;
    const char* lastWord;
};

inline const ButtonSpots& buttonSpots(int level)
{
    static const ButtonSpots one{{270, 374},
                                 {458.95, 374},
                                 {404.95, 384},
                                 {282.55, 384},
                                 {411.45, 390.6},
                                 {429.95, 378},
                                 {{157, 204.35}, {157, 277}, {157, 349}, {157, 423}},
                                 {553.35, 500.4},
                                 "friendship"};
    static const ButtonSpots two{{280, 404},
                                 {408.95, 404},
                                 {404.95, 384},
                                 {282.55, 384},
                                 {421.95, 384},
                                 {376.95, 386},
                                 {{118.3, 185.3}, {118.3, 264.7}, {118.3, 343.6}, {118.3, 415.7}},
                                 {588.4, 497.6},
                                 "cave"};
    return level == 1 ? one : two;
}

}  // namespace lex::acquaintance::test
