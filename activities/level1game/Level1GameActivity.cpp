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
        : game_(std::move(words), host), painter_(game_.words(), std::move(pages))
    {
    }
    void start() override { game_.start(); }
    void tick() override { game_.tick(); }
    void mousePress(StagePoint p) override { game_.mousePress({p.x, p.y}); }
    void mouseRelease(StagePoint p) override { game_.mouseRelease({p.x, p.y}); }
    void mouseMove(StagePoint p) override { game_.mouseMove({p.x, p.y}); }
    void paint(QPainter& painter) const override { painter_.paint(painter, game_.state()); }

private:
    Game game_;
    Painter painter_;
};
}  // namespace

std::unique_ptr<Activity> makeLevel1Game(const MovieContent& content, ActivityHost& host)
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
