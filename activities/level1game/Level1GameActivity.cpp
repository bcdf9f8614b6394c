#include "activities/level1game/Level1GameActivity.h"

#include <algorithm>

#include "activities/level1game/Painter.h"
#include "activities/level1game/Rules.h"
#include "movie/MovieError.h"
#include "toolkit/ActivityRecords.h"
#include "toolkit/RulesActivity.h"

namespace lex {

namespace {
using namespace level1game;

// The start button with its hover disc, shadow and caption.
constexpr StageBox kStartButtonArea{378, 270, 458, 350};

class Level1GameActivity final : public RulesActivity<Rules> {
public:
    Level1GameActivity(std::vector<WordRow> words, Pages pages, Sprites art, ActivityHost& host)
        : host_(host), rules_(std::move(words), pages.rules, host),
          painter_(rules_.words(), std::move(pages), std::move(art), host.handedDownPictures())
    {
    }
    void start() override
    {
        rules_.start();
        host_.stageChanged();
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
    Rules& rules() override { return rules_; }
    void reporting(const std::function<void()>& step) override
    {
        const GameState before = rules_.state();
        step();
        const GameState& after = rules_.state();
        if (before.screen == Screen::Ready && after.screen == Screen::Ready) {
            // Only the start button moves on the ready page, and only under the pointer.
            bool spinning = after.hover == Button::Start && after.frameCount != before.frameCount;
            if (spinning || after.hover != before.hover)
                host_.stageAreaChanged(kStartButtonArea);
        } else if (after == before) {
            return;
        } else if (placesPictures(before.screen) && placesPictures(after.screen) && !shown_.empty()) {
            // Only the pictures that moved, changed, came or went are repainted, where they were and are.
            Scene now = painter_.scene(after);
            reportMissing(shown_, now);  // gone or moved: where they were
            reportMissing(now, shown_);  // come or moved: where they are
            shown_ = std::move(now);
        } else {
            host_.stageChanged();
            shown_ = painter_.scene(after);
        }
    }
    // Reports where each picture of `from` that `in` lacks lies.
    void reportMissing(const Scene& from, const Scene& in)
    {
        for (const Placed& placed : from)
            if (std::find(in.begin(), in.end(), placed) == in.end())
                host_.stageAreaChanged(box(placed));
    }
    static StageBox box(const Placed& placed)
    {
        const QRectF r = placed.area();
        return {r.left(), r.top(), r.right(), r.bottom()};
    }

    ActivityHost& host_;
    Rules rules_;
    Painter painter_;
    Scene shown_;  // what the play screen's last frame put up
};
}  // namespace

ActivityFactory level1GameActivities()
{
    // The drawings are long to read: every match this factory makes shares what was read.
    auto drawings = std::make_shared<level1game::ReadDrawings>();
    return [drawings](const MovieContent& content, ActivityHost& host) {
        static constexpr RecordFaults kFaults{"The rolling-ball match lacks its \"table\" or \"screens\" record",
                                              "The rolling-ball match is malformed: "};
        return readActivityRecords(content, std::array{"table", "screens"}, kFaults,
                                   [&](std::string_view table, std::string_view screens) -> std::unique_ptr<Activity> {
                                       return std::make_unique<Level1GameActivity>(
                                           parseWordTable(table), parsePages(screens),
                                           Sprites(content.data, Painter::cellsDrawn(), *drawings), host);
                                   });
    };
}

}  // namespace lex
