#pragma once
// Shared by the acquaintance tests: the levels as the movies carry them and
// a host with a fixed random sequence that records the clips asked for.

#include <string>
#include <vector>

#include "activities/acquaintance/Level.h"
#include "activities/acquaintance/Rules.h"
#include "tests/support/Files.h"
#include "tests/support/QuietHost.h"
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
    explicit FakeHost(std::vector<int> sequence = {0}) : sequence_(std::move(sequence)) { }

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

    std::vector<std::string> clips;
    std::vector<int> draws;  // the n of every draw, in order

private:
    std::vector<int> sequence_;
    std::size_t next_ = 0;
};

}  // namespace lex::acquaintance::test
