/*
 * Gives each test a player of its own and turns the result of LoadMovie into text a test can
 * compare. SetUp points the program folder at the new folder before it fills the registry and
 * builds the player from it. TearDown goes the other way, deleting the folder last. After a load,
 * leftovers tells a test which names remain in the folder.
 */
#pragma once
// LoadMovie into the game window's player with the program folder in a
// temporary folder of the test's own, removed afterwards.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "game/MovieTable.h"
#include "game/Unit2.h"
#include "platform/Errors.h"
#include "platform/ProgramFolder.h"
#include "shell/Activities.h"

namespace lex::fixture {

class LoadMovieFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folder.
        folder =
            std::filesystem::temp_directory_path() / ("lexload-" + std::to_string(QCoreApplication::applicationPid()));
        std::filesystem::create_directories(folder);
        setProgramFolderForTesting(folder);
        registerActivities(registry);
        player = std::make_unique<TShockwaveFlash>(registry, TForm2::kShockwaveFlash1ControlData);
    }
    void TearDown() override
    {
        player.reset();
        setProgramFolderForTesting({});
        std::filesystem::remove_all(folder);
    }
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        return names;
    }
    // "loaded", or the message LoadMovie raised.
    std::string loadOutcome(int entry)
    {
        // The entry must be one with a movie, as the lookup is dereferenced unchecked.
        try {
            LoadMovie(*movieForChooserEntry(entry), *player);
            return "loaded";
        } catch (const LexError& e) {
            return e.what();
        }
    }

    std::filesystem::path folder;
    ActivityRegistry registry;
    std::unique_ptr<TShockwaveFlash> player;
};

}  // namespace lex::fixture
