#include "activities/acquaintance/AcquaintanceActivity.h"

#include <utility>

#include <QPainter>

#include "movie/MovieError.h"
#include "toolkit/ActivityRecords.h"

namespace lex::acquaintance {

namespace {

Level readLevel(const MovieContent& content)
{
    static constexpr RecordFaults kFaults{"The word acquaintance movie lacks its \"table\" or \"screens\" record",
                                          "The word acquaintance movie is malformed: "};
    return readActivityRecords(
        content, std::array{"table", "screens"}, kFaults,
        [](std::string_view table, std::string_view screens) { return parseLevel(screens, parseWordTable(table)); });
}

}  // namespace

AcquaintanceActivity::AcquaintanceActivity(const MovieContent& content, ActivityHost& host)
    : level_(readLevel(content)), host_(host), rules_(level_, host), painter_(level_), background_(content.background),
      stage_(0, 0, content.stageWidth > 0 ? content.stageWidth : 720,
             content.stageHeight > 0 ? content.stageHeight : 550),
      kept_(KeptPictures::kUnbounded, host.handedDownPictures())
{
    // The records in full: two movies with the same name draw the same screens.
    handedDownName_ = "acquaintance " + content.data.at("table") + '\x1f' + content.data.at("screens") + '\x1f'
        + std::to_string(stage_.width()) + 'x' + std::to_string(stage_.height());
}

void AcquaintanceActivity::start()
{
    pressed_ = Button::None;
    rules_.start();
    changed();
}

void AcquaintanceActivity::tick()
{
    const Screen before = rules_.screen();
    rules_.tick();
    if (rules_.screen() != before)
        changed();
}

int AcquaintanceActivity::quietFrames() const
{
    // Past the opening frame every screen waits for a click.
    return rules_.screen() == Screen::Opening ? 0 : kUntilInput;
}

void AcquaintanceActivity::changed()
{
    ++revision_;
    host_.stageChanged();
}

void AcquaintanceActivity::mousePress(StagePoint point)
{
    pressed_ = painter_.buttonAt(QPointF(point.x, point.y), rules_);
}

void AcquaintanceActivity::mouseRelease(StagePoint point)
{
    // A click is a press and a release over the same button.
    const Button pressed = pressed_;
    // Cleared before the test, so a second release without a new press clicks nothing.
    pressed_ = Button::None;
    if (pressed != Button::None && painter_.buttonAt(QPointF(point.x, point.y), rules_) == pressed)
        clickButton(pressed);
}

void AcquaintanceActivity::clickButton(Button button)
{
    clicked_ = true;
    rules_.click(button);
    changed();
}

bool AcquaintanceActivity::coversStage() const
{
    // A screen put up through its kept picture is filled with the background
    // first, drawn straight or not: the player need not fill the stage too.
    return background_.isValid() && (!clicked_ || paintedRevision_ == revision_);
}

void AcquaintanceActivity::paintDirect(QPainter& painter) const
{
    painter_.paint(painter, rules_);
}

void AcquaintanceActivity::paint(QPainter& painter) const
{
    // A new screen goes up drawn straight: keeping a picture of it pays
    // only when the same screen is painted again.
    if (!background_.isValid()) {
        paintDirect(painter);
        return;
    }
    const bool again = std::exchange(paintedRevision_, revision_) == revision_;
    if (!again && clicked_) {
        paintDirect(painter);
        return;
    }
    kept_.put(painter,
              {.name = "screen",
               .box = stage_,
               .grid = PictureGrid::AsDrawn,
               .stamp = revision_,
               .fill = background_,
               .handedDownAs =
                   clicked_ ? std::string() : handedDownName_ + " screen " + std::to_string(int(rules_.screen()))},
              [this](QPainter& p) { paintDirect(p); });
}

}  // namespace lex::acquaintance

namespace lex {
std::unique_ptr<Activity> makeAcquaintanceActivity(const MovieContent& content, ActivityHost& host)
{
    return std::make_unique<acquaintance::AcquaintanceActivity>(content, host);
}
}  // namespace lex
