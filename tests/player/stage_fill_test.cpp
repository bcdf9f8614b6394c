// What the player fills before an activity paints: the whole area, or only
// around the stage when the activity covers the stage itself.
#include <filesystem>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "player/MoviePlayer.h"
#include "tests/player/TestMovies.h"
#include "toolkit/Activity.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

// Paints nothing, so each pixel read afterwards comes either from the player's own fill or from
// the test's fill beneath it.
class BlankActivity : public Activity {
public:
    explicit BlankActivity(bool covers) : covers_(covers) { }
    void start() override { }
    void tick() override { }
    void paint(QPainter&) const override { }
    bool coversStage() const override { return covers_; }

private:
    bool covers_;
};

// Both carry full alpha because pixel() on an RGB32 image reports 0xff there; the background is
// the colour given to the test movie.
constexpr QRgb kBackground = 0xff3d76b6, kUntouched = 0xffff00ff;

// A 640 x 480 stage in the player's 833 x 665 area: 833 x 624.77 from y = 20 (whole-pixel origin).
QImage renderOnce(bool covers)
{
    ActivityRegistry registry;
    registry.add("blank",
                 [covers](const MovieContent&, ActivityHost&) { return std::make_unique<BlankActivity>(covers); });
    const fs::path file = test::writeFile(
        fs::temp_directory_path() / ("lexfill-" + std::to_string(QCoreApplication::applicationPid()) + ".swf"),
        test::activityMovie("blank", 640, 480, 1, 0x3d76b6));
    test::SilentSound sound;
    MoviePlayer player(registry, sound, 1);
    player.setMovie(file);
    // Gone before play and render, so the picture has to come from what setMovie took in.
    fs::remove(file);
    player.play();
    QImage image(833, 665, QImage::Format_RGB32);
    image.fill(kUntouched);
    QPainter painter(&image);
    player.render(painter, image.size());
    return image;
}

}  // namespace

TEST(StageFill, ACoveringActivityHasOnlyTheMarginsAndPartlyCoveredRowsFilled)
{
    const QImage image = renderOnce(true);
    // Width sets the scale: 833 / 640 = 1.3016, and 480 times that is 624.77. From y = 20 the
    // stage ends at 644.77, so row 643 is its last whole row and row 644 is only partly covered
    // and must be filled. It spans the full width, so columns 0 and 832 stay untouched.
    struct {
        int x, y;
        QRgb expected;
    } cases[] = {
        {400, 0, kBackground},  {400, 19, kBackground},  {400, 20, kUntouched},
        {400, 333, kUntouched}, {0, 333, kUntouched},    {832, 333, kUntouched},
        {400, 643, kUntouched}, {400, 644, kBackground}, {400, 664, kBackground},
    };
    for (const auto& c : cases)
        EXPECT_EQ(image.pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(StageFill, AnyOtherActivityHasTheWholeAreaFilled)
{
    const QImage image = renderOnce(false);
    // The points at y = 20 and y = 333 lie on the stage, where the covering activity left the
    // test's colour showing.
    for (QPoint p : {QPoint(400, 0), QPoint(400, 20), QPoint(400, 333), QPoint(0, 333), QPoint(400, 664)})
        EXPECT_EQ(image.pixel(p), kBackground) << p.x() << "," << p.y();
}
