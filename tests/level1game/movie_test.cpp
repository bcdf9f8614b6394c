// The packed FLASH3 movie carries what the match needs, and the player's
// registry makes the match from it.
#include <cmath>
#include <cstring>

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "activities/level1game/Painter.h"
#include "activities/level1game/Sprites.h"
#include "activities/level1game/VectorArt.h"
#include "shell/Activities.h"
#include "player/MovieDecoder.h"
#include "movie/MovieError.h"
#include "tests/support/Files.h"
#include "tests/support/QuietHost.h"
#include "toolkit/Activity.h"

namespace lex {
namespace {

// Reads and decodes the packed movie afresh on each call, so a test may alter its content without
// touching another test's.
DecodedMovie flash3()
{
    auto bytes = fixture::fileBytes(LEX_MOVIE_DIR "/FLASH3.swf");
    return decodeMovie(swf::readMovie(bytes));
}

TEST(Level1Movie, CarriesTheTableAndTheSounds)
{
    DecodedMovie movie = flash3();
    const MovieContent& c = movie.content;
    EXPECT_EQ(c.version, 6);
    EXPECT_EQ(c.stageWidth, 550);
    EXPECT_EQ(c.stageHeight, 413);
    EXPECT_EQ(c.frameCount, 28);
    EXPECT_EQ(c.background, QColor("#ffffff"));
    EXPECT_EQ(c.activityKind, "level1game");
    ASSERT_TRUE(c.data.count("table"));
    // The packed table must equal the source file byte for byte, not merely parse to the same
    // words.
    EXPECT_EQ(c.data.at("table"), fixture::fileText(LEX_SOURCE_DIR "/assets/words/level1game.tsv"));

    // One row for each sound, with the length in seconds and how far it may differ. The long
    // background music is allowed 0.2 s, the short effects 0.02 s or less.
    struct Expect {
        const char* name;
        int rate;
        int channels;
        double seconds;
        double tolerance;
    } sounds[] = {{"bg", 22050, 2, 195.66, 0.2},  {"throw", 5512, 1, 0.43, 0.02},   {"tick", 5512, 1, 0.57, 0.02},
                  {"right", 5512, 1, 1.64, 0.02}, {"click", 11025, 1, 0.02, 0.005}, {"door", 11025, 1, 1.15, 0.005}};
    for (const Expect& e : sounds) {
        // Stops the test here if a sound is absent, since the at() below would throw without
        // saying which name was missing.
        ASSERT_TRUE(movie.sounds.count(e.name)) << e.name;
        const EmbeddedSound& s = movie.sounds.at(e.name);
        EXPECT_EQ(s.rate, e.rate) << e.name;
        EXPECT_EQ(s.channels, e.channels) << e.name;
        EXPECT_NEAR(s.seconds(), e.seconds, e.tolerance) << e.name;
    }
}

// Writes each sound as its name and number of plays, such as "bg x99". The draw is 1 whenever n
// allows it and 0 otherwise, so it stays below n and the run is repeatable.
class RecordingHost final : public lex::fakes::QuietHost {
public:
    std::vector<std::string> sounds;
    int random(int n) override { return n > 1 ? 1 : 0; }
    void startSound(std::string_view name, int plays) override
    {
        sounds.push_back(std::string(name) + " x" + std::to_string(plays));
    }
};

TEST(Level1Movie, TheRegistryMakesTheMatchFromTheMovie)
{
    ActivityRegistry registry;
    registerActivities(registry);
    MovieContent content = flash3().content;
    RecordingHost host;
    auto game = registry.create(content, host);
    game->start();
    EXPECT_EQ(host.sounds, std::vector<std::string>{"bg x99"});
    // This click leaves the ready screen; the ticks after it let the match run before its picture
    // is taken.
    game->mousePress({417.45, 300.15});
    game->mouseRelease({417.45, 300.15});
    for (int i = 0; i < 30; ++i)
        game->tick();
    QImage image(550, 413, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    game->paint(p);
    p.end();
    // The sky is drawn at the top of the play screen.
    EXPECT_GT(qBlue(image.pixel(275, 2)), 200);
    // Blue alone proves nothing, because the white fill also has a blue of 255. Its red is 255 as
    // well, so the low red shows that sky was really painted.
    EXPECT_LT(qRed(image.pixel(275, 2)), 160);

    // Spoils one record at a time in a copy. The same content made a working match above, so each
    // refusal comes from the record that was changed.
    MovieContent broken = content;
    broken.data.erase("table");
    EXPECT_THROW(registry.create(broken, host), MovieError);
    broken.data["table"] = "survey\t调查\n";
    EXPECT_THROW(registry.create(broken, host), MovieError);
    for (const char* screens : {"", "screen ready\ntext 1 2 3 regular #000000 1 \"宋体\"\n"}) {
        // Starts again from the good content; otherwise the bad table above would cause the
        // refusal and the screens would go untested.
        broken = content;
        broken.data["screens"] = screens;
        EXPECT_THROW(registry.create(broken, host), MovieError) << screens;
    }
    broken.data.erase("screens");
    EXPECT_THROW(registry.create(broken, host), MovieError);
    for (const char* picture : {"art.scenery", "art.boy"}) {
        broken = content;
        broken.data.erase(picture);
        EXPECT_THROW(registry.create(broken, host), MovieError) << picture;
    }
}

// Each picture is a drawing of its whole row of cells, each cell named by
// its picture and what it shows, and the match finds every cell it draws.
TEST(Level1Movie, CarriesEveryPictureAsADrawingOfNamedCells)
{
    const MovieContent content = flash3().content;
    int pictures = 0;
    for (const auto& [record, text] : content.data) {
        // The table, the screens and the pictures share one map, and only the "art." prefix marks
        // a picture. Dropping those four characters turns "art.boy" into "boy".
        if (!record.starts_with("art."))
            continue;
        ++pictures;
        const std::string name = record.substr(4);
        const level1game::VectorArt art(text);
        for (int cell = 0; cell < art.cells(); ++cell) {
            const std::string& id = art.cellName(cell);
            // A picture with one cell names it after itself, like "scenery"; one with several adds
            // a dot and more, like "boy.cheerOneArm.3". The dot is part of the check, so a name
            // that merely begins with the same letters fails.
            EXPECT_TRUE(art.cells() == 1 ? id == name : id.starts_with(name + ".")) << record << " " << id;
            EXPECT_TRUE(art.cellBox(cell)) << id;
        }
    }
    EXPECT_EQ(pictures, 24);
    // Building the sprites from the packed records looks up every cell the painter lists, so a
    // missing one would throw here.
    EXPECT_NO_THROW(level1game::Sprites(content.data, level1game::Painter::cellsDrawn()));
    // The match takes its pictures as drawings only, so the movie must carry no bitmaps.
    EXPECT_TRUE(content.bitmaps.empty());
}

// A picture missing, malformed, or lacking a cell the match draws or its
// cells' box, is refused with a message that names the picture.
TEST(Level1Movie, RefusesAPictureThatLacksWhatTheMatchDraws)
{
    ActivityRegistry registry;
    registerActivities(registry);
    const MovieContent content = flash3().content;
    // Describes one way to spoil a picture and a piece of the message that must follow. Renaming
    // "grass.large.17" to "grass.large.18", for example, leaves the drawing readable but takes
    // cell 17 away, and the message must name that cell.
    struct Case {
        const char* record;
        const char* from;  // replaced in the record's drawing; none: the record left out
        const char* to;
        const char* said;
    } cases[] = {
        {"art.boy", nullptr, nullptr, "lacks its picture \"boy\""},
        {"art.boy", " id=\"boy.cheerOneArm.3\"", "", "picture \"boy\" lacks its cell \"boy.cheerOneArm.3\""},
        {"art.grass", "\"grass.large.17\"", "\"grass.large.18\"",
         "picture \"grass\" lacks its cell \"grass.large.17\""},
        {"art.scenery", "id=\"scenery\"", "id=\"sky\"", "picture \"scenery\" lacks its cell \"scenery\""},
        {"art.tick", " viewBox=\"", " data-box=\"", "picture \"tick\" gives no box for its cells"},
        {"art.monster", "viewBox=\"0 0", "viewBox=\"0 0 x", "picture \"monster\" cannot be read: the view box"},
        {"art.ring", "</svg>", "", "picture \"ring\" cannot be read"},
    };
    for (const Case& c : cases) {
        MovieContent broken = content;
        // In the branch that erases the record this reference dies with it, so the text must not
        // be used after that.
        std::string& text = broken.data[c.record];
        if (c.from) {
            const std::size_t at = text.find(c.from);
            // If a drawing changes and no longer holds the text to replace, the test stops here
            // and names it, instead of letting replace() throw on a bad position.
            ASSERT_NE(at, std::string::npos) << c.from;
            text.replace(at, std::strlen(c.from), c.to);
        } else {
            broken.data.erase(c.record);
        }
        lex::fakes::QuietHost host;
        try {
            registry.create(broken, host);
            // Reached only when the match was made in spite of the spoiled picture.
            ADD_FAILURE() << "made with " << c.said;
        } catch (const MovieError& e) {
            // The expected words need only occur somewhere in the message, so it may say more
            // around them.
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace lex
