#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "player/SoundOutput.h"

using namespace lex;
namespace fs = std::filesystem;

// Broken clips must play nothing and never stall or crash; a good one plays.
TEST(SdlSoundOutput, BrokenClipsPlayNothingAndTheOutputGoesOn)
{
    fs::path dir = fs::temp_directory_path() / ("lexsound-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    };
    std::vector<fs::path> heard;
    std::mutex mutex;
    SdlSoundOptions options;
    options.onClipAudible = [&](const fs::path& p) {
        std::lock_guard lock(mutex);
        heard.push_back(p);
    };
    auto output = makeSdlSoundOutput(options);
    std::string mp3Header = "\xFF\xF3\x44\xC4";  // an MPEG-2 layer III frame header and nothing more
    output->playClip("sound", dir / "missing.mp3");
    output->playClip("sound", write("empty.mp3", ""));
    output->playClip("sound", write("truncated.mp3", mp3Header));
    output->playClip("sound", write("text.mp3", "this is not an MP3 file at all"));
    output->playClip("sound", dir);  // a folder
    fs::path good = fs::path(LEX_PROGRAM_DIR) / "sounds/book1/1/survey.mp3";
    bool haveGood = fs::exists(good);
    if (haveGood)
        output->playClip("sound", good);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard lock(mutex);
            if (!haveGood || !heard.empty())
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    output->stopAll();
    output.reset();  // joins the mixer thread: nothing stalled
    fs::remove_all(dir);
    std::lock_guard lock(mutex);
    if (haveGood)
        EXPECT_EQ(heard, std::vector<fs::path>{good});
    else
        EXPECT_TRUE(heard.empty());
}

// A word's clip is a few kilobytes.  One of a megabyte is no clip: it plays
// nothing, and the next clip plays as usual.
TEST(SdlSoundOutput, AClipFarLargerThanAWordPlaysNothing)
{
    const fs::path good = fs::path(LEX_PROGRAM_DIR) / "sounds/book1/1/survey.mp3";
    ASSERT_TRUE(fs::exists(good));
    std::ifstream in(good, std::ios::binary);
    const std::string frames((std::istreambuf_iterator<char>(in)), {});
    fs::path dir = fs::temp_directory_path() / ("lexsound-big-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path huge = dir / "huge.mp3";
    {
        std::ofstream out(huge, std::ios::binary);
        for (std::size_t written = 0; written < 1024 * 1024; written += frames.size())
            out << frames;  // the same word over and over: a valid MP3 of two minutes
    }
    std::vector<fs::path> heard;
    std::mutex mutex;
    SdlSoundOptions options;
    options.onClipAudible = [&](const fs::path& p) {
        std::lock_guard lock(mutex);
        heard.push_back(p);
    };
    auto output = makeSdlSoundOutput(options);
    output->playClip("long", huge);
    output->playClip("word", good);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto goodHeard = [&] {
        std::lock_guard lock(mutex);
        return std::find(heard.begin(), heard.end(), good) != heard.end();
    };
    while (!goodHeard() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    output.reset();
    fs::remove_all(dir);
    std::lock_guard lock(mutex);
    EXPECT_EQ(heard, std::vector<fs::path>{good});
}
