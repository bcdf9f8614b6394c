// Levels 3 to 10 from a teacher's list: found where the student's machine
// keeps it, played as level 2's acquaintance and quiz, its picture kept
// when there is none or it cannot be read.
#include <filesystem>
#include <fstream>
#include <set>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "activities/acquaintance/Level.h"
#include "activities/acquaintance/Rules.h"
#include "game/TeacherLevels.h"
#include "game/Unit2.h"
#include "movie/MovieFormat.h"
#include "platform/ErrorDisplay.h"
#include "platform/Fonts.h"
#include "platform/ProgramFolder.h"
#include "platform/Resources.h"
#include "platform/WordFolders.h"
#include "player/MovieDecoder.h"
#include "player/MoviePlayer.h"
#include "shell/Activities.h"
#include "shell/Unit1.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

// Five words, the first two sharing a gloss; written as a teacher's tools save them.
const std::string kList =
    "headword\tgloss\napple\tn.水果\npear\tn.水果\ncherry\tn.樱桃\nrun away\t逃跑\ngrape\tn.葡萄\n";

// Each of the eight characters takes three bytes in UTF-8 and two in GBK. The ASCII parts, such as
// the tabs and "n.", are the same in both and pass through. A character that is not in the table
// would stay UTF-8 and leave the text in mixed encodings, so a new gloss in kList needs its
// characters added here.
std::string gbk(const std::string& utf8)
{
    // The list above as a Chinese Windows editor saves it: its glosses in GBK.
    std::string out = utf8;
    const std::pair<const char*, const char*> table[] = {
        {"水", "\xcb\xae"}, {"果", "\xb9\xfb"}, {"樱", "\xd3\xa3"}, {"桃", "\xcc\xd2"},
        {"逃", "\xcc\xd3"}, {"跑", "\xc5\xdc"}, {"葡", "\xc6\xcf"}, {"萄", "\xcc\xd1"},
    };
    // Searching from the start again after each replacement still ends: the characters sought
    // begin with a byte from E6 to E9, and no GBK pair in the table holds such a byte.
    for (const auto& [from, to] : table)
        for (std::size_t at = out.find(from); at != std::string::npos; at = out.find(from))
            out.replace(at, std::string(from).size(), to);
    return out;
}

// Gives each test a fresh folder tree: an empty program folder and two list folders, searched in
// the order first, second. The windows exist only in tests that call openGameWindow; the others
// use the lookup and the movie maker directly.
class TeacherLevelsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("lexteacher-" + std::to_string(QCoreApplication::applicationPid()));
        fs::remove_all(root);
        for (const char* f : {"program", "first", "second"})
            fs::create_directories(root / f);
        // A list is passed over when other users can change its folder, so the root's mode is set
        // outright instead of being left to the umask.
        fs::permissions(root, fs::perms(0755));
        setProgramFolderForTesting(root / "program");
        setWordListFoldersForTesting({root / "first", root / "second"});
        // Messages are collected for the tests to count and read. The sink holds a pointer to the
        // fixture, so TearDown has to withdraw it.
        setErrorSinkForTesting([this](const QString& text) { errors << text; });
    }
    void TearDown() override
    {
        // The window goes first, while the error sink and the folders it was opened with are still
        // in place.
        form1.reset();
        setErrorSinkForTesting(nullptr);
        setWordListFoldersForTesting({});
        setProgramFolderForTesting({});
        fs::remove_all(root);
    }
    // Replaces whatever the file held before. Binary mode keeps "\n" from becoming "\r\n" on
    // Windows and lets GBK bytes through unchanged.
    void write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
        // The stream is a temporary, closed at the end of the statement above, so the bytes are on
        // file before the mode changes. 0644 lets nobody but the owner write to the list.
        fs::permissions(path, fs::perms(0644));
    }
    void openGameWindow()
    {
        installFontSubstitutions();
        registerActivities(registry);
        form1 = std::make_unique<TForm1>(windowFrames);
        form2 = new TForm2(form1.get(), registry, windowFrames, ahead);
        form1->setGameWindow(form2);
        form2->prepareChooser();
    }
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is emitted by hand after the index is set.
    void pick(int entry)
    {
        form2->ComboBox1->setCurrentIndex(entry);
        emit form2->ComboBox1->activated(entry);
    }
    // Needs openGameWindow first. The tests call it again after each pick instead of keeping the
    // reference, since a pick loads another movie.
    const MovieContent& content() { return *form2->ShockwaveFlash1->player().content(); }

    fs::path root;
    QStringList errors;
    ActivityRegistry registry;
    WindowFrames windowFrames;
    WorkAhead ahead;  // what the game window's player shares with the warm-up's
    // Declared after the registry, the frames and the shared work, so that it is destroyed before
    // them: the windows are built on all three.
    std::unique_ptr<TForm1> form1;
    TForm2* form2 = nullptr;
};

// The word table is parsed first because the screens are parsed against its words.
acquaintance::Level levelOf(const std::vector<std::uint8_t>& movie)
{
    const DecodedMovie decoded = decodeMovie(swf::readMovie(movie));
    return acquaintance::parseLevel(decoded.content.data.at("screens"),
                                    acquaintance::parseWordTable(decoded.content.data.at("table")));
}

}  // namespace

// The level is the entry less 5: 8 gives 3 and 15 gives 10. The entries on either side, 7 and 16,
// give 0, which stands for no teacher's level.
TEST_F(TeacherLevelsTest, EntriesEightToFifteenAreLevelsThreeToTen)
{
    EXPECT_EQ(teacherLevelForChooserEntry(7), 0);
    EXPECT_EQ(teacherLevelForChooserEntry(8), 3);
    EXPECT_EQ(teacherLevelForChooserEntry(15), 10);
    EXPECT_EQ(teacherLevelForChooserEntry(16), 0);
    // The order matters as well as the names: an earlier name wins over a later one in the same
    // folder.
    EXPECT_EQ(teacherListNames(4),
              (std::vector<std::string>{"level4.txt", "level4.tsv", "level4.csv", "level4.txt.txt", "level4.tsv.txt",
                                        "level4.csv.txt"}));
}

// Which list a level gets when several folders or names hold one.
TEST_F(TeacherLevelsTest, TheFirstFolderAndTheFirstNameWin)
{
    // The files are added from the weakest claim to the strongest and none is removed, so each new
    // one has to win over all those before it.
    write(root / "second" / "level3.txt", "second\tn.二\nb\tn.乙\nc\tn.丙\nd\tn.丁\n");
    EXPECT_EQ(findTeacherList(3).list->words[0].headword, "second");
    // What a File Explorer hiding file endings showed the teacher as level3.txt.
    write(root / "first" / "level3.txt.txt", "hidden\tn.一\nb\tn.乙\nc\tn.丙\nd\tn.丁\n");
    // The folder counts before the name: even a doubled ending in the first folder beats the plain
    // level3.txt in the second.
    EXPECT_EQ(findTeacherList(3).list->words[0].headword, "hidden");
    EXPECT_EQ(findTeacherList(3).list->file, root / "first" / "level3.txt.txt");
    write(root / "first" / "level3.csv", "csv,n.一\nb,n.乙\nc,n.丙\nd,n.丁\n");
    EXPECT_EQ(findTeacherList(3).list->words[0].headword, "csv");
    write(root / "first" / "level3.txt", "txt\tn.一\nb\tn.乙\nc\tn.丙\nd\tn.丁\n");
    EXPECT_EQ(findTeacherList(3).list->words[0].headword, "txt");
    EXPECT_EQ(findTeacherList(3).list->file, root / "first" / "level3.txt");
    // Having no list at all is an ordinary case, told apart from an unusable one by the empty
    // problem text.
    EXPECT_FALSE(findTeacherList(4).list);
    EXPECT_EQ(findTeacherList(4).problem, "");
}

TEST_F(TeacherLevelsTest, AListOthersCouldChangeIsPassedOverAndNamedWhenNoneElseIsFound)
{
#ifdef _WIN32
    GTEST_SKIP() << "a Windows folder's permissions are not examined";
#endif
    write(root / "first" / "level3.txt", kList);
    // The file itself keeps mode 0644, so only the folder's mode can be the reason for passing it
    // over.
    fs::permissions(root / "first", fs::perms(0777));
    TeacherLookup found = findTeacherList(3);
    EXPECT_FALSE(found.list);
    EXPECT_NE(found.problem.find((root / "first").string() + "\" can be changed by other users"), std::string::npos)
        << found.problem;
    // A folder passed over does not end the search: the second one is still looked into, and its
    // list is used.
    write(root / "second" / "level3.txt", "second\tn.二\nb\tn.乙\nc\tn.丙\nd\tn.丁\n");
    found = findTeacherList(3);
    ASSERT_TRUE(found.list);
    EXPECT_EQ(found.list->words[0].headword, "second");
}

TEST_F(TeacherLevelsTest, AListThatCannotBeReadSaysWhereAndWhy)
{
    struct Case {
        std::string list;
        const char* says;
    };
    // Rows count from 1, so pear without a gloss is row 2. The last list has four words, but a and
    // b share a gloss, which leaves 3 different ones.
    const Case cases[] = {
        {"apple\tn.苹果\npear\t\n", "row 2"},
        // Read one byte past the bound, and so not "1048577 bytes".
        {std::string(2 << 20, 'a'), "the file is larger than 1 MB (1048576 bytes)"},
        {"apple\tn.苹果\npear\tn.梨\ncherry\tn.樱桃\n", "at least four words with different glosses"},
        {"a\tn.一\nb\tn.一\nc\tn.二\nd\tn.三\n", "this one has 3"},
    };
    for (const Case& c : cases) {
        write(root / "first" / "level5.txt", c.list);
        const TeacherLookup found = findTeacherList(5);
        EXPECT_FALSE(found.list) << c.says;
        EXPECT_NE(found.problem.find((root / "first" / "level5.txt").string()), std::string::npos) << found.problem;
        EXPECT_NE(found.problem.find(c.says), std::string::npos) << found.problem;
    }
}

TEST_F(TeacherLevelsTest, TheMovieIsLevelTwosWithTheListsWordsTitlesAndClipFolder)
{
    write(root / "first" / "level10.txt", kList);
    const TeacherList list = *findTeacherList(10).list;
    const auto movie = teacherLevelMovie(findResource("SWF", "FLASH4"), list);
    const DecodedMovie decoded = decodeMovie(swf::readMovie(movie));
    EXPECT_EQ(decoded.content.activityKind, "acquaintance");
    EXPECT_EQ(decoded.content.stageWidth, 720);
    // The heading row "headword, gloss" is recognised and left out: the table begins with the
    // first word.
    EXPECT_EQ(decoded.content.data.at("table"),
              "apple\tn.水果\npear\tn.水果\ncherry\tn.樱桃\nrun away\t逃跑\ngrape\tn.葡萄\n");
    const std::string& screens = decoded.content.data.at("screens");
    EXPECT_NE(screens.find("\"第十关 初识词汇\""), std::string::npos);
    EXPECT_NE(screens.find("\"第10关\""), std::string::npos);
    // Both of level 2's own titles, in digits and in Chinese numerals, must be gone, not just
    // joined by the new ones.
    EXPECT_EQ(screens.find("第2关"), std::string::npos);
    EXPECT_EQ(screens.find("第二关"), std::string::npos);
    EXPECT_EQ(levelOf(movie).unit, 10);
}

// Two words share a gloss: no question offers it twice, or as a wrong option to either.
TEST_F(TeacherLevelsTest, EveryQuestionOffersFourDifferentGlossesNoneOfThemWronglyRight)
{
    write(root / "first" / "level3.txt", kList);
    const acquaintance::Level level =
        levelOf(teacherLevelMovie(findResource("SWF", "FLASH4"), *findTeacherList(3).list));
    std::vector<std::string> l1, l2, l3, l4;
    std::vector<std::string>* lists[4] = {&l1, &l2, &l3, &l4};
    acquaintance::buildOptionLists(level, lists);
    for (std::size_t j = 0; j < level.words.size(); ++j) {
        // A set drops repeats, so four members mean four different glosses. kList has exactly
        // four, so every question must offer them all; were pear's gloss a wrong option for apple,
        // the set would shrink to 3.
        const std::set<std::string> offered{l1[j], l2[j], l3[j], l4[j]};
        EXPECT_EQ(offered.size(), 4u) << "question " << j;
        // The first list holds the right answers. With four different options, the other three are
        // then surely wrong.
        EXPECT_EQ(l1[j], level.words[j].gloss);
    }
}

// The stage runner's first word screen of level 3 is level 2's, but for the
// title's number, when the list begins with level 2's first word.
TEST_F(TeacherLevelsTest, TheFirstWordScreenIsLaidOutAsLevelTwos)
{
    write(root / "first" / "level3.txt", "subway\tn.地铁\nb\tn.乙\nc\tn.丙\nd\tn.丁\n");
    const TeacherList list = *findTeacherList(3).list;
    installFontSubstitutions();
    registerActivities(registry);
    auto sound = makeSilentSoundOutput();
    // Each call builds a new player with the same seed, 1, so a difference between two pictures
    // comes from the movies and not from chance.
    auto firstWordScreen = [&](const std::vector<std::uint8_t>& movie) {
        MoviePlayer player(registry, *sound, 1);
        player.setMovieData(movie, root / "program");
        player.play();
        player.advance();
        const QRectF stage = player.stageRect(QSize(833, 665));
        // Turns stage pixels into pixels of the area. At 665 / 550 the 720-pixel stage is about
        // 870 wide, more than the area's 833, so its left edge cannot be taken as 0 and is added
        // to the click's position.
        const double scale = stage.width() / 720;
        const QPointF enterPass(stage.left() + 280 * scale, stage.top() + 404 * scale);
        player.mousePress(enterPass);
        player.mouseRelease(enterPass);
        QImage image(833, 665, QImage::Format_RGB32);
        QPainter painter(&image);
        player.render(painter, QSize(833, 665));
        return image;
    };
    const auto stored = findResource("SWF", "FLASH4");
    const QImage level2 = firstWordScreen(std::vector<std::uint8_t>(stored.begin(), stored.end()));
    const QImage level3 = firstWordScreen(teacherLevelMovie(stored, list));
    // The title stands above y = 105 of the stage, the headword field below
    // (the stage is scaled by 665 / 550 into the area).
    const int below = int(105 * 665.0 / 550);
    // 105 * 665 / 550 is 126.95, cut to 126, so the lower 539 rows are compared.
    const bool same = level2.copy(0, below, 833, 665 - below) == level3.copy(0, below, 833, 665 - below);
    if (!same) {
        level2.save(QString::fromStdString((fs::temp_directory_path() / "level2-first-word.png").string()));
        level3.save(QString::fromStdString((fs::temp_directory_path() / "level3-first-word.png").string()));
    }
    EXPECT_TRUE(same) << "the pictures are in " << fs::temp_directory_path();
    // The titles must differ, or the test would also pass with level 2's picture drawn twice.
    EXPECT_NE(level2.copy(0, 0, 833, below), level3.copy(0, 0, 833, below));
}

TEST_F(TeacherLevelsTest, EntryEightPlaysAGbkListAndEntryNineWithoutOneShowsItsPicture)
{
    write(root / "second" / "level3.txt", gbk(kList));
    openGameWindow();
    pick(8);
    EXPECT_TRUE(errors.empty()) << errors.join("|").toStdString();
    EXPECT_EQ(content().activityKind, "acquaintance");
    // Fifteen bytes are the first row in UTF-8: 5 for apple, 1 for the tab, 2 for "n.", 6 for the
    // two characters and 1 for the line end. The GBK list has thus been converted.
    EXPECT_EQ(content().data.at("table").substr(0, 15), "apple\tn.水果\n");
    pick(9);
    EXPECT_TRUE(errors.empty());
    // An empty kind and a stage 800 wide mark the picture; level 2's movie and those made from it
    // are 720 wide.
    EXPECT_EQ(content().activityKind, "");
    EXPECT_EQ(content().stageWidth, 800);
    // The loop body runs only if playing a teacher's level has left a file in the program folder.
    for (const fs::directory_entry& e : fs::directory_iterator(root / "program"))
        ADD_FAILURE() << "left behind: " << e.path();
}

TEST_F(TeacherLevelsTest, AListThatCannotBeReadShowsThePictureAndOneMessage)
{
    write(root / "first" / "level3.txt", "apple\tn.苹果\npear\n");
    openGameWindow();
    pick(8);
    EXPECT_EQ(content().activityKind, "");
    EXPECT_EQ(content().stageWidth, 800);
    // Stops the test here if the count is wrong, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QString::fromStdString((root / "first" / "level3.txt").string())))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("row 2"))) << errors[0].toStdString();
    // The one message names the row in English and in Chinese.
    EXPECT_TRUE(errors[0].contains(QStringLiteral("第 2 行"))) << errors[0].toStdString();
}
