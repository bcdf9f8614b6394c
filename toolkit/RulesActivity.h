#pragma once
// An activity whose rules take the tick and the pointer just as the player
// hands them on, each step reported to the host by what it changed.

#include <functional>

#include "toolkit/Activity.h"

namespace lex {

template <typename Rules>
class RulesActivity : public Activity {
public:
    void tick() override
    {
        reporting([this] { rules().tick(); });
    }
    void mousePress(StagePoint p) override
    {
        reporting([&] { rules().mousePress(p); });
    }
    void mouseRelease(StagePoint p) override
    {
        reporting([&] { rules().mouseRelease(p); });
    }
    void mouseMove(StagePoint p) override
    {
        reporting([&] { rules().mouseMove(p); });
    }
    void mouseLeave() override
    {
        reporting([&] { rules().mouseLeave(); });
    }

protected:
    virtual Rules& rules() = 0;
    // Runs `step` and tells the host which parts of the stage it changed.
    virtual void reporting(const std::function<void()>& step) = 0;
};

}  // namespace lex
