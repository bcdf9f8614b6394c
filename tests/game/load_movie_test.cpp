#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "game/MovieTable.h"
#include "game/Unit2.h"
#include "platform/Errors.h"
#include "platform/ProgramFolder.h"
#include "shell/Activities.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

class LoadMovieTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("lexload-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        setProgramFolderForTesting(folder);
        registerActivities(registry);
        player = std::make_unique<TShockwaveFlash>(registry, TForm2::kShockwaveFlash1ControlData);
    }
    void TearDown() override
    {
        player.reset();
        setProgramFolderForTesting({});
        fs::remove_all(folder);
    }
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        return names;
    }

    fs::path folder;
    ActivityRegistry registry;
    std::unique_ptr<TShockwaveFlash> player;
};

}  // namespace

TEST_F(LoadMovieTest, EveryEntryLoadsItsMovieAndLeavesNoFileBehind)
{
    const int stageWidths[16] = {720, 550, 720, 640, 640, 640, 640, 640, 800, 800, 800, 800, 800, 800, 800, 800};
    for (int entry = 0; entry < 16; ++entry) {
        const MovieRow* row = movieForChooserEntry(entry);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(std::string(row->file), "book3a" + std::to_string(entry + 2) + ".swf");
        LoadMovie(*row, *player);
        EXPECT_EQ(player->player().content()->stageWidth, stageWidths[entry]) << entry;
        EXPECT_TRUE(leftovers().empty()) << entry;
    }
    for (int entry : {-1, 16, 17})
        EXPECT_EQ(movieForChooserEntry(entry), nullptr);
}

TEST_F(LoadMovieTest, AStaleFileIsOverwrittenThenRemoved)
{
    std::ofstream(folder / "book3a3.swf") << "stale";
    LoadMovie(*movieForChooserEntry(1), *player);
    EXPECT_EQ(player->player().content()->activityKind, "level1game");
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(LoadMovieTest, APlantedLinkIsNeverFollowed)
{
    fs::path victim = folder / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, folder / "book3a3.swf");
    LoadMovie(*movieForChooserEntry(1), *player);
    std::ifstream in(victim);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "keep me");
    EXPECT_EQ(leftovers(), std::vector<std::string>{"victim.txt"});
    EXPECT_EQ(player->player().content()->activityKind, "level1game");
}

TEST_F(LoadMovieTest, AMissingResourceIsNamedInLowerCase)
{
    MovieRow ghost{"FLASH99", "book3a99.swf"};
    try {
        LoadMovie(ghost, *player);
        FAIL();
    } catch (const LexError& e) {
        EXPECT_STREQ(e.what(), "Resource flash99 not found");
    }
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(LoadMovieTest, AFolderThatCannotTakeTheFileKeepsThePreviousMovie)
{
    LoadMovie(introductionMovie(), *player);
    fs::path gone = folder / "no-such-folder";
    setProgramFolderForTesting(gone);
    try {
        LoadMovie(*movieForChooserEntry(1), *player);
        FAIL();
    } catch (const LexError& e) {
        std::string expected = "Cannot create file \"" + (gone / "book3a3.swf").string() + "\". No such file or directory";
        EXPECT_EQ(e.what(), expected);
    }
    EXPECT_EQ(player->player().content()->stageWidth, 801);
}
