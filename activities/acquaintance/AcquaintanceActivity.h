#pragma once
// The "acquaintance" activity kind: the rules and the painter of one level,
// read from the movie's "table" and "screens" records.

#include <memory>

#include "activities/acquaintance/Level.h"
#include "activities/acquaintance/Painter.h"
#include "activities/acquaintance/Rules.h"
#include "player/Activity.h"

namespace lex::acquaintance {

class AcquaintanceActivity final : public Activity {
public:
    // Throws MovieError when the movie's records are missing or malformed.
    AcquaintanceActivity(const MovieContent& content, ActivityHost& host);

    void start() override;
    void tick() override;
    void mousePress(StagePoint point) override;
    void mouseRelease(StagePoint point) override;
    void paint(QPainter& painter) const override;

    const Rules& rules() const { return rules_; }
    Rules& rules() { return rules_; }  // for tools that drive the rules directly

private:
    class HostBridge final : public RulesHost {
    public:
        explicit HostBridge(ActivityHost& host) : host_(host) {}
        int random(int n) override { return host_.random(n); }
        void playClip(std::string_view voice, std::string_view path) override
        {
            host_.playClip(voice, path);
        }

    private:
        ActivityHost& host_;
    };

    Level level_;
    HostBridge bridge_;
    Rules rules_;
    Painter painter_;
    Button pressed_ = Button::None;
};

std::unique_ptr<Activity> makeAcquaintance(const MovieContent& content, ActivityHost& host);

}  // namespace lex::acquaintance
