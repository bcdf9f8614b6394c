#include "activities/level1game/Level1GameActivity.h"

#include "activities/level1game/Painter.h"
#include "activities/level1game/Rules.h"
#include "player/MovieError.h"
#include "player/Records.h"

namespace lex {

namespace {
using namespace level1game;

class Level1GameActivity final : public Activity {
public:
    Level1GameActivity(std::vector<WordRow> words, Pages pages, ActivityHost& host)
        : rules_(std::move(words), host), painter_(rules_.words(), std::move(pages))
    {
    }
    void start() override { rules_.start(); }
    void tick() override { rules_.tick(); }
    void mousePress(StagePoint p) override { rules_.mousePress(p); }
    void mouseRelease(StagePoint p) override { rules_.mouseRelease(p); }
    void mouseMove(StagePoint p) override { rules_.mouseMove(p); }
    void paint(QPainter& painter) const override { painter_.paint(painter, rules_.state()); }

private:
    Rules rules_;
    Painter painter_;
};
}  // namespace

std::unique_ptr<Activity> makeLevel1GameActivity(const MovieContent& content, ActivityHost& host)
{
    auto table = content.data.find("table");
    auto screens = content.data.find("screens");
    if (table == content.data.end() || screens == content.data.end())
        throw MovieError("The rolling-ball match lacks its \"table\" or \"screens\" record");
    try {
        return std::make_unique<Level1GameActivity>(parseWordTable(table->second), parsePages(screens->second), host);
    } catch (const RecordError& e) {
        throw MovieError(std::string("The rolling-ball match is malformed: ") + e.what());
    }
}

}  // namespace lex
