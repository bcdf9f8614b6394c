#include "activities/acquaintance/AcquaintanceActivity.h"

#include <stdexcept>

#include "player/MovieError.h"

namespace lex::acquaintance {

namespace {

Level readLevel(const MovieContent& content)
{
    auto table = content.data.find("table");
    auto screens = content.data.find("screens");
    if (table == content.data.end() || screens == content.data.end())
        throw MovieError("The word acquaintance movie lacks its \"table\" or \"screens\" record");
    try {
        return parseLevel(screens->second, parseWordTable(table->second));
    } catch (const std::runtime_error& e) {
        throw MovieError(std::string("The word acquaintance movie is malformed: ") + e.what());
    }
}

}  // namespace

AcquaintanceActivity::AcquaintanceActivity(const MovieContent& content, ActivityHost& host)
    : level_(readLevel(content)), bridge_(host), rules_(level_, bridge_), painter_(level_)
{
}

void AcquaintanceActivity::start()
{
    pressed_ = Button::None;
    rules_.start();
}

void AcquaintanceActivity::tick()
{
    rules_.tick();
}

void AcquaintanceActivity::mousePress(StagePoint point)
{
    pressed_ = painter_.buttonAt(QPointF(point.x, point.y), rules_);
}

void AcquaintanceActivity::mouseRelease(StagePoint point)
{
    // A click is a press and a release over the same button.
    const Button pressed = pressed_;
    pressed_ = Button::None;
    if (pressed != Button::None && painter_.buttonAt(QPointF(point.x, point.y), rules_) == pressed)
        rules_.click(pressed);
}

void AcquaintanceActivity::paint(QPainter& painter) const
{
    painter_.paint(painter, rules_);
}

std::unique_ptr<Activity> makeAcquaintance(const MovieContent& content, ActivityHost& host)
{
    return std::make_unique<AcquaintanceActivity>(content, host);
}

}  // namespace lex::acquaintance
