#include "activities/level1game/Level1GameActivity.h"

#include "activities/level1game/Painter.h"
#include "activities/level1game/Rules.h"
#include "movie/MovieError.h"
#include "toolkit/Records.h"

namespace lex {

namespace {
using namespace level1game;

// The start button with its hover disc, shadow and caption.
constexpr StageBox kStartButtonArea{378, 270, 458, 350};

class Level1GameActivity final : public Activity {
public:
    Level1GameActivity(std::vector<WordRow> words, Pages pages, Sprites art, ActivityHost& host)
        : host_(host), rules_(std::move(words), pages.rules, host),
          painter_(rules_.words(), std::move(pages), std::move(art))
    {
    }
    void start() override
    {
        rules_.start();
        host_.stageChanged();
    }
    void tick() override
    {
        reporting([this] { rules_.tick(); });
    }
    void mousePress(StagePoint p) override
    {
        reporting([&] { rules_.mousePress(p); });
    }
    void mouseRelease(StagePoint p) override
    {
        reporting([&] { rules_.mouseRelease(p); });
    }
    void mouseMove(StagePoint p) override
    {
        reporting([&] { rules_.mouseMove(p); });
    }
    void mouseLeave() override
    {
        reporting([&] { rules_.mouseLeave(); });
    }
    void paint(QPainter& painter) const override { painter_.paint(painter, rules_.state()); }
    bool paintsAhead() const override { return painter_.paintsAhead(rules_.state()); }
    void paintAhead(QPainter& painter) const override { painter_.paintAhead(painter, rules_.state()); }
    // Every page begins with the opaque scenery or the white ready page.
    bool coversStage() const override { return true; }
    int quietFrames() const override
    {
        // The ready page is still until the pointer comes onto its button;
        // the characters' idle frames behind it draw nothing and make no sound.
        const GameState& s = rules_.state();
        return s.screen == Screen::Ready && s.hover != Button::Start ? kUntilInput : 0;
    }

private:
    // Tells the host what `step` changed on the stage.
    template <typename Step>
    void reporting(Step step)
    {
        const GameState before = rules_.state();
        step();
        const GameState& after = rules_.state();
        if (before.screen == Screen::Ready && after.screen == Screen::Ready) {
            // Only the start button moves on the ready page, and only under the pointer.
            bool spinning = after.hover == Button::Start && after.frameCount != before.frameCount;
            if (spinning || after.hover != before.hover)
                host_.stageAreaChanged(kStartButtonArea);
        } else if (!(after == before)) {
            host_.stageChanged();
        }
    }

    ActivityHost& host_;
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
        return std::make_unique<Level1GameActivity>(parseWordTable(table->second), parsePages(screens->second),
                                                    Sprites(content.data), host);
    } catch (const RecordError& e) {
        throw MovieError(std::string("The rolling-ball match is malformed: ") + e.what());
    }
}

}  // namespace lex
