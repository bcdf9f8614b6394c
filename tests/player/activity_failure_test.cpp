// An activity that throws is stopped and its error reaches the default error
// display; a movie refused at Play leaves the one shown exactly as it was.

#include <filesystem>
#include <stdexcept>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "platform/ErrorDisplay.h"
#include "player/ControlData.h"
#include "movie/MovieError.h"
#include "player/MoviePlayer.h"
#include "player/TShockwaveFlash.h"
#include "tests/player/TestMovies.h"
#include "toolkit/Activity.h"
#include "toolkit/KeptPictures.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

// Plays generated movies whose activities throw at one chosen point and checks what the player and
// the control make of the exception. The fixture registers one factory per failure point under a
// short name, and a movie made with that name as its activity kind leads the registry back to that
// factory. Two tests drive MoviePlayer directly and look at its frame, clock and exceptions. The
// last one drives the widget with a real window and a mouse click, and reads the message from an
// error sink set for the test.
enum class Throws { Never, OnStart, OnTick, OnPress, OnPaint };

// Each overridden hook goes through failIf, so an instance fails at exactly one kind of call and
// behaves normally at the others.
class FailingActivity : public Activity {
public:
    explicit FailingActivity(Throws when) : when_(when) { }
    void start() override { failIf(Throws::OnStart); }
    void tick() override { failIf(Throws::OnTick); }
    void mousePress(StagePoint) override { failIf(Throws::OnPress); }
    void paint(QPainter& painter) const override
    {
        failIf(Throws::OnPaint);
        // Red covers the 640 x 480 area while the activity is alive. The movies have a green
        // background, so a green pixel after a failure proves that the activity no longer paints.
        painter.fillRect(QRectF(0, 0, 640, 480), Qt::red);
    }

private:
    void failIf(Throws now) const
    {
        // A standard exception rather than a MovieError, so the tests can tell an error passed on
        // as it is from one wrapped with the activity's name.
        if (when_ == now)
            throw std::out_of_range("index 7 past the word table");
    }
    Throws when_;
};

class ActivityFailure : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // directory, which TearDown deletes whole.
        dir =
            fs::temp_directory_path() / ("lex-activity-failure-" + std::to_string(QCoreApplication::applicationPid()));
        fs::create_directories(dir);
        const std::pair<const char*, Throws> kinds[] = {{"calm", Throws::Never},
                                                        {"start", Throws::OnStart},
                                                        {"tick", Throws::OnTick},
                                                        {"press", Throws::OnPress},
                                                        {"paint", Throws::OnPaint}};
        for (const auto& kind : kinds) {
            const Throws when = kind.second;
            // The factory captures the fixture and overwrites lastHost for each activity it makes,
            // so a test that needs an earlier host has to copy the pointer first.
            registry.add(kind.first, [this, when](const MovieContent&, ActivityHost& host) {
                lastHost = &host;
                return std::make_unique<FailingActivity>(when);
            });
        }
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path movie(const std::string& kind)
    {
        return test::writeFile(dir / (kind + ".swf"), test::activityMovie(kind, 640, 480, 10, 0x00ff00));
    }

    fs::path dir;
    ActivityHost* lastHost = nullptr;
    ActivityRegistry registry;
    test::SilentSound sound;
};

}  // namespace

TEST_F(ActivityFailure, ARefusedPlayKeepsTheMovieItsFrameAndItsClock)
{
    // The player's clock reads this variable by reference, so the test moves time by changing it
    // and waits for nothing.
    std::int64_t now = 1000;
    MoviePlayer player(registry, sound, 1);
    player.setClock([&now] { return now; });
    player.setMovie(movie("calm"));
    player.play();
    ActivityHost* calm = lastHost;
    // Four advances from frame 1 end on frame 5, with 4 frames counted as played.
    for (int i = 0; i < 4; ++i)
        player.advance();
    // The clock goes from 1000 to 6000 before the refused Play. The calm activity began at 1000
    // and must read 5000 afterwards; a clock restarted by the refused movie would read 0.
    now += 5000;
    player.setMovie(movie("start"));
    EXPECT_THROW(player.play(), std::out_of_range);
    EXPECT_EQ(player.content()->activityKind, "calm");
    EXPECT_EQ(player.currentFrame(), 5);
    EXPECT_EQ(player.framesPlayed(), 4);
    EXPECT_EQ(calm->milliseconds(), 5000);  // its clock runs on from its own start
}

TEST_F(ActivityFailure, AThrowingActivityIsStoppedAndNamed)
{
    struct Case {
        const char* kind;
        std::function<void(MoviePlayer&)> provoke;
    };
    const Case cases[] = {
        {"tick", [](MoviePlayer& p) { p.advance(); }},
        {"press", [](MoviePlayer& p) { p.mousePress(QPointF(100, 100)); }},
        {"paint",
         [](MoviePlayer& p) {
             QImage image(833, 665, QImage::Format_RGB32);
             QPainter painter(&image);
             p.render(painter, image.size());
         }},
    };
    for (const Case& c : cases) {
        MoviePlayer player(registry, sound, 1);
        player.setMovie(movie(c.kind));
        player.play();
        // The sound output is shared by all the cases and keeps counting, so each case compares
        // with its own starting value.
        const int stopsBefore = sound.stops;
        try {
            c.provoke(player);
            ADD_FAILURE() << c.kind << ": nothing thrown";
        } catch (const MovieError& e) {
            // The player wraps the activity's text in a MovieError that names the kind. An
            // exception of another type would pass this handler and fail the test.
            EXPECT_EQ(std::string(e.what()),
                      std::string("The activity \"") + c.kind + "\" stopped: index 7 past the word table");
        }
        EXPECT_GT(sound.stops, stopsBefore) << c.kind;
        // The player goes on with the stage's background alone.
        EXPECT_NO_THROW(player.advance()) << c.kind;
        EXPECT_NO_THROW(player.mousePress(QPointF(100, 100))) << c.kind;
        QImage image(833, 665, QImage::Format_RGB32);
        QPainter painter(&image);
        EXPECT_NO_THROW(player.render(painter, image.size())) << c.kind;
        // Painting ends before the pixel is read back from the image.
        painter.end();
        // The middle of the image, 833 / 2 = 416 and 665 / 2 = 332, lies on the stage at this
        // scale.
        EXPECT_EQ(image.pixel(416, 332), qRgb(0, 255, 0)) << c.kind;
    }
}

TEST_F(ActivityFailure, TheControlShowsWhatItsActivityThrewAndGoesOn)
{
    for (const char* kind : {"tick", "press", "paint"}) {
        QStringList shown;
        setErrorSinkForTesting([&shown](const QString& text) { shown << text; });
        auto settings = writeControlData(defaultControlData());
        TShockwaveFlash control(registry, settings);
        control.resize(833, 665);
        control.setMovie(movie(kind).wstring());
        control.Play();
        control.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
        // Only the \"press\" movie needs the click; the other two fail through the control's own
        // ticking and painting.
        QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(400, 300));
        // A loaded machine (the sanitized suite) may take longer than a few
        // frames to tick; once the message is there, three more frames must
        // bring no second one.
        EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.isEmpty(); }, 10000)) << kind;
        QTest::qWait(250);
        setErrorSinkForTesting(nullptr);
        // Comparing the whole list catches a repeated message as well as a wrong one. The
        // control's text ends with a full stop that the MovieError itself lacks.
        EXPECT_EQ(shown, QStringList{QString("The activity \"%1\" stopped: index 7 past the word table.").arg(kind)});
        EXPECT_EQ(control.grab().toImage().pixel(416, 332), qRgb(0, 255, 0)) << kind;
    }
}
