// LoadMovie's file write on Windows: the same safe form as elsewhere, with
// the system's own reasons in its messages.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "game/MovieTable.h"
#include "game/Unit2.h"
#include "platform/Errors.h"
#include "platform/ProgramFolder.h"
#include "tests/game/LoadMovieFixture.h"
#include "tests/support/Files.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

// Starts with the introduction loaded, so a width of 801 after a refused load shows that the
// player kept its movie.
class LoadMovieWindowsTest : public fixture::LoadMovieFixture {
protected:
    void SetUp() override
    {
        // Must come first: it creates the folder and the player that the next line uses.
        LoadMovieFixture::SetUp();
        LoadMovie(introductionMovie(), *player);
    }
    // The message names the path and ends in a text of the system's own.
    static void expectCannotCreate(const std::string& message, const fs::path& path)
    {
        const std::string start = "Cannot create file \"" + path.string() + "\". ";
        // Fatal, because the last character of the reason is read below and an empty reason has
        // none.
        ASSERT_GT(message.size(), start.size()) << message;
        EXPECT_EQ(message.substr(0, start.size()), start);
        const std::string reason = message.substr(start.size());
        EXPECT_EQ(reason.find("Error "), std::string::npos) << reason;
        // Windows ends its message texts with a line break, which must have been trimmed. The cast
        // is needed because isspace is undefined for negative values, which a char from a
        // localised message can have.
        EXPECT_FALSE(std::isspace(static_cast<unsigned char>(reason.back()))) << reason;
    }
};

}  // namespace

TEST_F(LoadMovieWindowsTest, EveryEntryLoadsItsMovieAndLeavesNoFileBehind)
{
    for (int entry = 0; entry < 16; ++entry) {
        EXPECT_EQ(loadOutcome(entry), "loaded") << entry;
        EXPECT_TRUE(leftovers().empty()) << entry;
    }
    // The width of entry 15, the last one loaded by the loop.
    EXPECT_EQ(player->player().content()->stageWidth, 800);
}

TEST_F(LoadMovieWindowsTest, AStaleFileIsReplacedThenRemoved)
{
    std::ofstream(folder / "book3a3.swf") << "stale";
    EXPECT_EQ(loadOutcome(1), "loaded");
    EXPECT_EQ(player->player().content()->activityKind, "level1game");
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(LoadMovieWindowsTest, APlantedLinkIsNeverWrittenThrough)
{
    const fs::path victim = folder / "victim.txt";
    const fs::path at = folder / "book3a3.swf";
    const struct {
        const char* kind;
        // Returns whether the link could be made, so that a kind this machine does not permit is
        // skipped instead of failing the test.
        bool (*plant)(const fs::path& target, const fs::path& link);
    } links[] = {
        {"hard",
         [](const fs::path& t, const fs::path& l) { return CreateHardLinkW(l.c_str(), t.c_str(), nullptr) != 0; }},
        {"symbolic",
         [](const fs::path& t, const fs::path& l) {
             return CreateSymbolicLinkW(l.c_str(), t.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0;
         }},
    };
    for (const auto& link : links) {
        std::ofstream(victim) << "keep me";
        if (!link.plant(victim, at)) {
            // Symbolic links need a privilege or developer mode.
            std::cout << "no " << link.kind << " link could be made here\n";
            continue;
        }
        EXPECT_EQ(loadOutcome(1), "loaded") << link.kind;
        EXPECT_EQ(fixture::fileText(victim), "keep me") << link.kind;
        // The link is gone and nothing but its target remains.
        EXPECT_EQ(leftovers(), std::vector<std::string>{"victim.txt"}) << link.kind;
        fs::remove(victim);
    }
}

TEST_F(LoadMovieWindowsTest, ARefusedWriteKeepsThePreviousMovieAndSaysWhy)
{
    const fs::path at = folder / "book3a3.swf";
    HANDLE held = INVALID_HANDLE_VALUE;
    const struct {
        const char* cause;
        // Arranges one obstacle and returns the path the message must name. It is a std::function
        // because the lambdas capture local variables, which a plain function pointer cannot.
        std::function<fs::path()> arrange;
    } causes[] = {
        {"no such folder",
         [&] {
             // The folder is not created, so the file has nowhere to go.
             setProgramFolderForTesting(folder / "gone");
             return folder / "gone" / "book3a3.swf";
         }},
        {"a folder in the way",
         [&] {
             fs::create_directory(at);
             return at;
         }},
        {"held open by another program",
         [&] {
             // A share mode of 0 refuses any other open of the file for as long as this handle
             // lives, so it must stay open during the load.
             held = CreateFileW(at.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
             return at;
         }},
    };
    for (const auto& c : causes) {
        const fs::path path = c.arrange();
        expectCannotCreate(loadOutcome(1), path);
        EXPECT_EQ(player->player().content()->stageWidth, 801) << c.cause;
        // Only the last cause sets the handle. It is closed before the clean-up below, since a
        // file held without sharing cannot be deleted.
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        // The first cause moved the program folder; the following ones need it back where their
        // obstacles stand.
        setProgramFolderForTesting(folder);
        // Handles all three outcomes: a file, a folder, or nothing at the path, which is no error.
        fs::remove_all(at);
    }
}
