#pragma once
// The "acquaintance" activity kind: the rules and the painter of one level,
// read from the movie's "table" and "screens" records.

#include <cstdint>
#include <memory>
#include <string>

#include "activities/acquaintance/Level.h"
#include "activities/acquaintance/Painter.h"
#include "activities/acquaintance/Rules.h"
#include "toolkit/Activity.h"
#include "toolkit/MovieContent.h"
#include "toolkit/KeptPictures.h"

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
    int quietFrames() const override;
    bool coversStage() const override;
    // Draws without the kept drawing (for comparison).
    void paintDirect(QPainter& painter) const;

    const Rules& rules() const { return rules_; }
    // As a click on that button wherever it stands (for tools and benchmarks).
    void clickButton(Button button);

private:
    void changed();

    Level level_;
    ActivityHost& host_;
    Rules rules_;
    Painter painter_;
    QColor background_;
    QRectF stage_;
    Button pressed_ = Button::None;

    // The last drawing, kept in device pixels and copied up while the
    // screen stays the same (a resize or a covered window repaints it).
    std::uint64_t revision_ = 0;
    mutable std::uint64_t paintedRevision_ = 0;
    mutable KeptPictures kept_;
    // Until the first click the screens follow from the movie alone: the
    // warm-up's pictures of them, handed down under this name, serve the
    // student's load of the same movie.
    std::string handedDownName_;
    bool clicked_ = false;
};

}  // namespace lex::acquaintance

namespace lex {
// The word acquaintance for the player; throws MovieError when the movie's
// records are missing or malformed.
std::unique_ptr<Activity> makeAcquaintanceActivity(const MovieContent& content, ActivityHost& host);
}  // namespace lex
