/*
 * Runs MoviePlayer without a window or a sound device, by putting a logging activity and a logging
 * sound output in their places. The fixture writes small movie files to a temporary folder and
 * registers a factory for the kind "probe"; a test then calls setMovie(), play() and advance() in
 * that order and compares the log with the calls it expects. The factory also leaves the
 * ActivityHost in the log, so a test can make requests as an activity would. Still pictures are
 * checked by pixels instead: two renders by different routes must be equal. The last test needs no
 * player and checks how fewParts() joins repaint rectangles.
 */
#include <filesystem>
#include <cmath>
#include <fstream>
#include <type_traits>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "movie/MovieError.h"
#include "player/MoviePlayer.h"
#include "player/Prefetch.h"
#include "tests/player/TestMovies.h"
#include "tests/support/Files.h"
#include "toolkit/Activity.h"

using namespace lex;
namespace fs = std::filesystem;

// An activity holds references to its host and to its own parts: it is never copied.
static_assert(!std::is_copy_constructible_v<lex::Activity> && !std::is_copy_assignable_v<lex::Activity>);

namespace {

// Shared by the fixture and the activities its factory makes, so the log can still be read after
// an activity is destroyed. The host is that of the activity made last: a second player in the
// same test replaces it.
struct ProbeLog {
    std::vector<std::string> events;
    ActivityHost* host = nullptr;
};

// Turns each call from the player into one line of text, so that a single comparison checks the
// kind, order and number of calls. It holds the log by reference, and the log must outlive it.
class ProbeActivity : public Activity {
public:
    explicit ProbeActivity(ProbeLog& log) : log_(log) { }
    void start() override { log_.events.push_back("start"); }
    void tick() override { log_.events.push_back("tick"); }
    void mousePress(StagePoint p) override { log_.events.push_back("press " + pos(p)); }
    void mouseRelease(StagePoint p) override { log_.events.push_back("release " + pos(p)); }
    void mouseMove(StagePoint p) override { log_.events.push_back("move " + pos(p)); }
    void paint(QPainter& painter) const override { painter.fillRect(QRectF(0, 0, 10, 10), Qt::red); }

private:
    // The casts cut off the fraction and do not round: 240.096 is logged as 240, but 239.99 would
    // be logged as 239.
    static std::string pos(StagePoint p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
    ProbeLog& log_;
};

// Writes requests down as text and plays nothing. A change of movie sounds leaves no entry, so
// setMovie() and play() add no line of that sort to the lists the tests compare.
class RecordingSound : public SoundOutput {
public:
    std::vector<std::string> calls;
    void useMovieSounds(std::shared_ptr<const std::map<std::string, EmbeddedSound>>) override { }
    void startSound(const std::string& name, int plays) override
    {
        calls.push_back("sound " + name + " " + std::to_string(plays));
    }
    // Keeps the file name without its folders: "sounds/book1/1/calm down.mp3" on the voice "sound"
    // becomes "clip sound calm down.mp3".
    void playClip(const std::string& voice, const fs::path& file) override
    {
        calls.push_back("clip " + voice + " " + file.filename().string());
    }
    void stopAll() override { calls.push_back("stop"); }
};

class MoviePlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder, which TearDown() deletes whole.
        dir = fs::temp_directory_path() / ("lexplayer-test-" + std::to_string(QCoreApplication::applicationPid()));
        fs::create_directories(dir);
        // Captures the fixture, which outlives the players: they are locals of the test bodies and
        // are gone before TearDown().
        registry.add("probe", [this](const MovieContent&, ActivityHost& host) {
            log.host = &host;
            return std::make_unique<ProbeActivity>(log);
        });
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        return test::writeFile(dir / name, bytes);
    }
    // The file is named after the kind, so a second call with the same kind overwrites the first
    // file. The kind need not be registered; one test relies on that to get a well-formed movie
    // that the player refuses.
    fs::path activityMovie(const std::string& kind, int frames = 3)
    {
        return write(kind + ".swf", test::activityMovie(kind, 640, 480, frames, 0x3d76b6));
    }
    // Sets no activity in the manifest, so the movie is nothing but its picture. Stage sizes are
    // in twips, 20 to a pixel: 800 x 700 pixels are 16000 x 14000. The stage is larger than the
    // picture, which leaves a border whose colour can be tested.
    fs::path pictureMovie()
    {
        pack::Manifest m;
        m.name = "PIC";
        m.file = "pic.swf";
        m.picture = fs::path(LEX_SOURCE_DIR) / "assets/pictures/level8.jpg";
        m.header.version = 9;
        m.header.xMaxTwips = 800 * 20;
        m.header.yMaxTwips = 700 * 20;
        return write("picture.swf", pack::packMovie(m));
    }

    fs::path dir;
    ActivityRegistry registry;
    ProbeLog log;
    RecordingSound sound;
};

}  // namespace

TEST_F(MoviePlayerTest, PlayStartsAtFrameOneAndLoopsAtTheLastFrame)
{
    MoviePlayer player(registry, sound, 1);
    fs::path file = activityMovie("probe", 3);
    player.setMovie(file);
    fs::remove(file);  // the player needs the file no longer
    player.play();
    EXPECT_EQ(player.currentFrame(), 1);
    std::vector<int> frames;
    // Four steps through three frames pass the end once: from frame 1 to 2, 3, back to 1, then 2.
    for (int i = 0; i < 4; ++i) {
        player.advance();
        frames.push_back(player.currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 1, 2}));
    // One "start" although the movie has looped: the return to frame 1 ticks the same activity and
    // does not start it again. There is no tick from play() itself, just one for each advance().
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "tick", "tick", "tick", "tick"}));
}

TEST_F(MoviePlayerTest, BadFileKeepsTheMovieThatPlays)
{
    MoviePlayer player(registry, sound, 1);
    player.setMovie(activityMovie("probe"));
    player.play();
    // The header gives a length of 100, but only three bytes follow it.
    fs::path broken = write("broken.swf", {'C', 'W', 'S', 6, 100, 0, 0, 0, 1, 2, 3});
    EXPECT_THROW(player.setMovie(broken), MovieError);
    EXPECT_THROW(player.setMovie(dir / "missing.swf"), MovieError);
    // This file is well formed; what fails is its kind, for which the registry has no factory. The
    // error must come from setMovie(), while the old movie can still be kept, and not later from
    // play().
    EXPECT_THROW(player.setMovie(activityMovie("nobody-knows-me")), MovieError);
    player.play();  // nothing new was set: the probe plays on, not restarted
    player.advance();
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "tick"}));
    EXPECT_EQ(player.content()->activityKind, "probe");
}

TEST_F(MoviePlayerTest, MousePositionsArriveInStageCoordinates)
{
    MoviePlayer player(registry, sound, 1);
    player.setMovie(activityMovie("probe"));
    player.play();
    // 640 x 480 shown all in 833 x 665: scale 833/640, centred vertically.
    QRectF stage = player.stageRect(QSize(833, 665));
    EXPECT_DOUBLE_EQ(stage.width(), 833.0);
    // The stage is 480 * 833 / 640 = 624.75 high, which leaves 20.125 above it; the top is moved
    // down to the whole pixel 20.
    EXPECT_EQ(stage.top(), std::floor((665 - 480 * 833.0 / 640) / 2));
    // The middle of the area. Across, 416.5 * 640 / 833 = 320; down, (332.5 - 20) * 640 / 833 =
    // 240.096, logged as 240. The release at the stage's top left corner must give 0,0. Entry 0 of
    // the log is "start", so the press is entry 1.
    player.mousePress(QPointF(416.5, 332.5));
    player.mouseRelease(QPointF(0, stage.top()));
    EXPECT_EQ(log.events[1], "press 320,240");
    EXPECT_EQ(log.events[2], "release 0,0");
}

TEST_F(MoviePlayerTest, ActivityRequestsReachTheSoundOutputAndUnsafeClipsDoNot)
{
    MoviePlayer player(registry, sound, 1);
    player.setMovie(activityMovie("probe"));
    player.play();
    // Drops whatever setMovie() and play() asked of the output, so that the list below holds the
    // four requests' results alone.
    sound.calls.clear();
    log.host->startSound("hit", 1);
    log.host->playClip("sound", "sounds/book1/1/calm down.mp3");
    // The two ".." steps lead out of the sounds folder. The request is dropped without an error,
    // so in the expected list "stop" follows directly on the first clip.
    log.host->playClip("sound", "sounds/../../secret.mp3");
    log.host->stopAllSounds();
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"sound hit 1", "clip sound calm down.mp3", "stop"}));
}

TEST_F(MoviePlayerTest, RandomIsSeededAndInRange)
{
    MoviePlayer a(registry, sound, 42);
    a.setMovie(activityMovie("probe"));
    a.play();
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(log.host->random(4));
    // Making this player's activity replaces log.host, so the loop below draws from b's generator.
    // The first fifty numbers must therefore be drawn before this point.
    MoviePlayer b(registry, sound, 42);
    b.setMovie(activityMovie("probe"));
    b.play();
    std::vector<int> second;
    for (int i = 0; i < 50; ++i)
        second.push_back(log.host->random(4));
    EXPECT_EQ(first, second);
    for (int v : first)
        EXPECT_TRUE(v >= 0 && v < 4);
    // With a bound of 0 there is no number in range; the answer is 0 and not a division by zero. A
    // bound of 4 gives 0 to 3.
    EXPECT_EQ(log.host->random(0), 0);
}

TEST_F(MoviePlayerTest, PictureMovieShowsItsPictureStillOnWhite)
{
    MoviePlayer player(registry, sound, 1);
    player.setMovie(pictureMovie());
    player.play();
    // A QImage made by size has undefined pixels. The comparison of the two images thus relies on
    // render() painting the whole area, the borders beside the stage included.
    QImage before(833, 665, QImage::Format_RGB32);
    QPainter p1(&before);
    player.render(p1, before.size());
    p1.end();
    for (int i = 0; i < 5; ++i)
        player.advance();
    QImage after(833, 665, QImage::Format_RGB32);
    QPainter p2(&after);
    player.render(p2, after.size());
    p2.end();
    EXPECT_EQ(before, after);
    EXPECT_EQ(player.currentFrame(), 1);
    // 800 x 700 into 833 x 665: scale 0.95, 760 wide, centred: white beside it.
    EXPECT_EQ(before.pixel(10, 300), qRgb(255, 255, 255));
    // The picture (742 x 576) ends at 576 * 0.95 from the top; below it, white stage.
    EXPECT_EQ(before.pixel(400, 650), qRgb(255, 255, 255));
    // This point lies at about 383,316 on the stage, inside the 742 x 576 picture. Without it, a
    // render that painted everything white would pass.
    EXPECT_NE(before.pixel(400, 300), qRgb(255, 255, 255));
}

TEST_F(MoviePlayerTest, ANewMovieAsksWhereThePointerRestsOnlyWhenItsFirstFrameRunsOrInputComes)
{
    MoviePlayer player(registry, sound, 1);
    // The area has the size of the stage, so the scale is 1 and positions in the area and on the
    // stage are the same numbers.
    player.setArea(QSize(640, 480));
    player.setShowAll(false);
    int asked = 0;
    player.setPointerSource([&asked] {
        ++asked;
        return std::optional<QPointF>(QPointF(100, 50));
    });
    const fs::path file = activityMovie("probe");
    struct Case {
        const char* first;  // what comes first after play()
        std::vector<std::string> events;
    };
    // In the first two cases the resting place is asked for and arrives as a move ahead of the
    // tick or the press. In the third the input is itself a position, so the source is not asked
    // at all.
    for (const Case& c :
         {Case{"tick", {"start", "move 100,50", "tick"}}, Case{"press", {"start", "move 100,50", "press 10,10"}},
          Case{"move", {"start", "move 10,10"}}}) {
        log.events.clear();
        asked = 0;
        player.setMovie(file);
        player.play();
        // Neither setMovie() nor play() may ask; the question waits for the first frame or input.
        EXPECT_EQ(asked, 0) << c.first;
        const std::string first = c.first;
        if (first == "tick")
            player.advance();
        else if (first == "press")
            player.mousePress(QPointF(10, 10));
        else
            player.mouseMove(QPointF(10, 10));
        player.locatePointer();  // once is all
        // Another frame gives a second question its chance to show up in the count. Its own tick
        // is no part of the expected events and is taken off the log before the comparison.
        player.advance();
        log.events.pop_back();
        EXPECT_EQ(log.events, c.events) << c.first;
        EXPECT_EQ(asked, first == "move" ? 0 : 1) << c.first;
    }
}

TEST_F(MoviePlayerTest, AStillPictureDecodedAheadShowsExactlyTheFrameDrawnDirectly)
{
    fs::path picture = pictureMovie();
    std::vector<std::uint8_t> bytes = fixture::fileBytes(picture);
    const QSize area(833, 665);
    // As the game window puts the player: at a whole-pixel place inside it.
    auto windowPicture = [&](MoviePlayer& player) {
        // The window is larger than the area on all sides, so the player draws at an offset and
        // may paint past its area; the copy at the end cuts that off.
        QImage window(1018, 737, QImage::Format_RGB32);
        window.fill(Qt::gray);
        QPainter painter(&window);
        painter.translate(8, 24);
        player.render(painter, area);
        painter.end();
        return window.copy(QRect(QPoint(8, 24), area));  // what the widget's rectangle lets through
    };
    MoviePlayer direct(registry, sound, 1);
    direct.setArea(area);
    direct.setMovie(picture);
    direct.play();
    for (bool showAll : {true, false}) {
        direct.setShowAll(showAll);
        WorkAhead work;
        // Each round has its own WorkAhead and player, so a picture prepared for one showAll
        // setting cannot serve the other. WorkAhead is declared first because the player holds on
        // to it and is destroyed before it.
        MoviePlayer ahead(registry, sound, 1, &work);
        ahead.setArea(area);
        ahead.setShowAll(showAll);
        // The bytes are those of the file set below, since a prefetched movie serves only a file
        // with exactly the same bytes. Area and showAll must match the player's too, or the
        // picture would be drawn afresh and the comparison would not test the prepared one.
        work.movies.prefetchWhenIdle(bytes, area, showAll, true);
        QCoreApplication::processEvents();  // the program waits
        ahead.setMovie(picture);
        ahead.play();
        EXPECT_EQ(windowPicture(ahead), windowPicture(direct)) << "show all " << showAll;
        // Drawn for another quality or place, it is drawn afresh, the same.
        QImage low(area, QImage::Format_RGB32), lowDirect(area, QImage::Format_RGB32);
        QPainter p1(&low), p2(&lowDirect);
        ahead.render(p1, area, false);
        direct.render(p2, area, false);
        p1.end();
        p2.end();
        EXPECT_EQ(low, lowDirect) << "show all " << showAll;
    }
}

// On a screen of a higher pixel ratio the picture drawn ahead lies where the
// straight drawing does, at the screen's own resolution.
TEST_F(MoviePlayerTest, AStillPictureDecodedAheadForAHigherRatioShowsTheFrameDrawnDirectly)
{
    fs::path picture = pictureMovie();
    std::vector<std::uint8_t> bytes = fixture::fileBytes(picture);
    const QSize area(833, 665);
    for (qreal ratio : {2.0, 1.5}) {
        auto windowPicture = [&](MoviePlayer& player) {
            // At ratio 1.5 the window is 1527 x 1105.5 device pixels, rounded to whole ones. The
            // ratio 1.5 matters because sizes and places then fall between device pixels, which
            // does not happen at 2.
            QImage window(QSizeF(1018 * ratio, 737 * ratio).toSize(), QImage::Format_RGB32);
            window.setDevicePixelRatio(ratio);
            window.fill(Qt::gray);
            QPainter painter(&window);
            painter.translate(8, 24);
            player.render(painter, area);
            painter.end();
            // The painter works in logical units, but copy() counts device pixels, so the
            // rectangle is scaled here: at ratio 1.5 the corner 8,24 is at 12,36.
            return window.copy(QRectF(QPointF(8, 24) * ratio, QSizeF(area) * ratio).toRect());
        };
        MoviePlayer direct(registry, sound, 1);
        direct.setArea(area);
        direct.setMovie(picture);
        direct.play();
        WorkAhead work;
        MoviePlayer ahead(registry, sound, 1, &work);
        ahead.setArea(area);
        work.movies.prefetchWhenIdle(bytes, area, true, true, ratio);
        QCoreApplication::processEvents();
        ahead.setMovie(picture);
        ahead.play();
        EXPECT_EQ(windowPicture(ahead), windowPicture(direct)) << ratio;
        // And at ratio 1 it is drawn afresh, as straight.
        QImage one(area, QImage::Format_RGB32), oneDirect(area, QImage::Format_RGB32);
        QPainter p1(&one), p2(&oneDirect);
        ahead.render(p1, area);
        direct.render(p2, area);
        p1.end();
        p2.end();
        EXPECT_EQ(one, oneDirect) << ratio;
    }
}

TEST_F(MoviePlayerTest, TheReplacedMovieIsLetGoAfterItsSuccessorsFirstPictureOrFrame)
{
    // Reports its own destruction through a flag that lives outside it, since the object cannot be
    // asked once it is gone.
    struct Mortal : ProbeActivity {
        Mortal(ProbeLog& log, bool& flag) : ProbeActivity(log), gone(flag) { }
        ~Mortal() override { gone = true; }
        bool& gone;
    };
    bool gone = false;
    registry.add("mortal", [&](const MovieContent&, ActivityHost&) { return std::make_unique<Mortal>(log, gone); });
    const fs::path mortal = activityMovie("mortal"), probe = activityMovie("probe");
    for (const char* release : {"by the host", "at the next frame"}) {
        MoviePlayer player(registry, sound, 1);
        gone = false;
        player.setMovie(mortal);
        player.play();
        player.setMovie(probe);
        player.play();
        // The successor already plays, yet the old activity must still exist: its destruction is
        // put off until releaseReplaced() or the next advance().
        EXPECT_FALSE(gone) << release;
        EXPECT_TRUE(player.holdsReplaced()) << release;
        QImage image(640, 480, QImage::Format_RGB32);
        QPainter painter(&image);
        player.render(painter, image.size());  // the first picture needs nothing of it
        painter.end();
        if (std::string(release) == "by the host")
            player.releaseReplaced();
        else
            player.advance();
        EXPECT_TRUE(gone) << release;
        EXPECT_FALSE(player.holdsReplaced()) << release;
    }
}

TEST_F(MoviePlayerTest, ExportedBitmapsCarryStampsEqualExactlyForEqualPictures)
{
    const fs::path assets = fs::path(LEX_SOURCE_DIR) / "assets";
    pack::Manifest m;
    m.name = "TEST";
    m.file = "test.swf";
    m.activity = "probe";
    m.header.version = 6;
    m.header.xMaxTwips = 640 * 20;
    m.header.yMaxTwips = 480 * 20;
    m.bitmaps = {{"scene", assets / "lettershoot/scene.jpg"},
                 {"same scene", assets / "lettershoot/scene.jpg"},
                 {"other picture", assets / "pictures/level8.jpg"},
                 {"trees", assets / "lettershoot/trees.png"}};
    MoviePlayer player(registry, sound, 1);
    player.setMovie(write("stamps.swf", pack::packMovie(m)));
    player.play();
    const auto& stamps = player.content()->bitmapStamps;
    // Two names for the same file remain two entries. The test stops here if the count is wrong.
    ASSERT_EQ(stamps.size(), 4u);
    EXPECT_EQ(stamps.at("scene"), stamps.at("same scene"));
    EXPECT_NE(stamps.at("scene"), stamps.at("other picture"));
    EXPECT_NE(stamps.at("scene"), stamps.at("trees"));
    EXPECT_NE(stamps.at("other picture"), stamps.at("trees"));
}

TEST_F(MoviePlayerTest, AMoviePrefetchedServesOnlyTheFileWithItsExactBytes)
{
    fs::path picture = pictureMovie();
    fs::path activity = activityMovie("probe");
    std::vector<std::uint8_t> bytes = fixture::fileBytes(picture);
    WorkAhead work;
    work.movies.prefetch(bytes);
    work.movies.prefetch(std::vector<std::uint8_t>{'C', 'W', 'S', 1});  // broken: ignored, not thrown
    work.movies.prefetch(bytes);
    MoviePlayer player(registry, sound, 1, &work);
    // Another movie is set while the picture lies prefetched, so the prefetched one must be passed
    // over.
    player.setMovie(activity);
    player.play();
    EXPECT_EQ(player.content()->activityKind, "probe");
    player.setMovie(picture);
    player.play();
    EXPECT_EQ(player.content()->stageWidth, 800);
    EXPECT_TRUE(player.content()->activityKind.empty());
    // A file cut short is read and refused, though the whole movie was prefetched.
    work.movies.prefetch(bytes);
    // The stream is a temporary: it closes at the end of this statement, so the shortened file is
    // complete on disk before setMovie() reads it.
    std::ofstream(picture, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size() - 100));
    EXPECT_THROW(player.setMovie(picture), MovieError);
}

// What changed in a frame is painted in a few rectangles: each covers what
// it stands for, a picture's places before and after a step are one, and
// places far apart stay apart while there are few.
TEST(RepaintParts, FewRectanglesCoverEveryChangeAndJoinWhatLiesTogether)
{
    struct Case {
        const char* what;
        std::vector<QRect> parts;
        std::size_t most;
        std::vector<QRect> expected;  // empty: only counted and checked to cover
        std::size_t count;
    };
    // Columns are 57 apart and the squares 30 wide, so no two touch. Joining overlaps alone would
    // leave all fourteen; getting down to six or one takes the limit.
    std::vector<QRect> tufts;
    for (int i = 0; i < 14; ++i)
        tufts.push_back(QRect(20 + 57 * i, 300 + (i % 3) * 90, 30, 30));
    // In the first case the places 100 to 140 and 103 to 143 join to a width of 43. In the chain
    // the outer two rectangles do not meet; they become one only through the middle one, so
    // joining must go on after the first pair.
    const Case cases[] = {
        {"a sprite one step on", {QRect(100, 100, 40, 40), QRect(103, 100, 40, 40)}, 6, {QRect(100, 100, 43, 40)}, 1},
        {"two corners apart",
         {QRect(0, 0, 10, 10), QRect(700, 500, 10, 10)},
         6,
         {QRect(0, 0, 10, 10), QRect(700, 500, 10, 10)},
         2},
        {"one inside another", {QRect(0, 0, 100, 100), QRect(10, 10, 5, 5)}, 6, {QRect(0, 0, 100, 100)}, 1},
        {"a chain of overlaps",
         {QRect(0, 0, 20, 20), QRect(15, 0, 20, 20), QRect(30, 0, 20, 20)},
         6,
         {QRect(0, 0, 50, 20)},
         1},
        {"fourteen tufts", tufts, 6, {}, 6},
        {"fourteen tufts, one rectangle", tufts, 1, {}, 1},
    };
    for (const Case& c : cases) {
        const std::vector<QRect> few = fewParts(c.parts, c.most);
        EXPECT_EQ(few.size(), c.count) << c.what;
        if (!c.expected.empty()) {
            EXPECT_EQ(few, c.expected) << c.what;
        }
        // A part may be covered by several rectangles together, so each is tested against their
        // union and not against single rectangles.
        QRegion covered;
        for (const QRect& r : few)
            covered += r;
        for (const QRect& r : c.parts)
            EXPECT_TRUE((QRegion(r) - covered).isEmpty()) << c.what;
    }
}
