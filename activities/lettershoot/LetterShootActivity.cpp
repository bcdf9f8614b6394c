#include "activities/lettershoot/LetterShootActivity.h"

#include "activities/lettershoot/Rules.h"
#include "activities/lettershoot/Painter.h"
#include "player/MovieError.h"
#include "player/Records.h"

namespace lex {

namespace {

using namespace lettershoot;

class LetterShootActivity final : public Activity {
public:
    LetterShootActivity(std::vector<WordEntry> words, QImage scene, QImage trees, ActivityHost& host)
        : host_(host), rules_(std::move(words), host), painter_(std::move(scene), std::move(trees))
    {
    }

    void start() override
    {
        host_.setSystemPointerHidden(true);
        rules_.start();
    }
    void tick() override { rules_.tick(); }
    void mousePress(StagePoint p) override { rules_.mousePress(p); }
    void mouseRelease(StagePoint p) override { rules_.mouseRelease(p); }
    void mouseMove(StagePoint p) override { rules_.mouseMove(p); }
    void paint(QPainter& painter) const override { painter_.paint(painter, rules_); }

private:
    ActivityHost& host_;
    Rules rules_;
    Painter painter_;
};

QImage bitmap(const MovieContent& content, const std::string& name)
{
    const auto it = content.bitmaps.find(name);
    return it == content.bitmaps.end() ? QImage() : it->second;
}

}  // namespace

std::unique_ptr<Activity> makeLetterShootActivity(const MovieContent& content, ActivityHost& host)
{
    const auto table = content.data.find("table");
    if (table == content.data.end())
        throw MovieError("The letter-shooting movie has no word set \"table\"");
    std::vector<WordEntry> words;
    try {
        words = parseWordSet(table->second);
    } catch (const RecordError& e) {
        throw MovieError(e.what());
    }
    return std::make_unique<LetterShootActivity>(std::move(words), bitmap(content, "scene"),
                                                 bitmap(content, "trees"), host);
}

}  // namespace lex
