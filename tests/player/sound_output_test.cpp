#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "player/MovieDecoder.h"
#include "player/MovieFormat.h"
#include "player/SoundOutput.h"

using namespace lex;
namespace fs = std::filesystem;

// Broken clips must play nothing and never stall or crash; a good one plays.
TEST(SdlSoundOutput, BrokenClipsPlayNothingAndTheOutputGoesOn)
{
    fs::path dir = fs::temp_directory_path() / ("lexsound-" + std::to_string(QCoreApplication::applicationPid()));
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
    fs::path dir = fs::temp_directory_path() / ("lexsound-big-" + std::to_string(QCoreApplication::applicationPid()));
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

namespace {

std::shared_ptr<const std::map<std::string, EmbeddedSound>> movieSounds(const std::string& file)
{
    std::ifstream in(std::string(LEX_MOVIE_DIR) + "/" + file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return std::make_shared<const std::map<std::string, EmbeddedSound>>(decodeMovie(swf::readMovie(bytes)).sounds);
}

// Collects what the mixer reports, on its thread, for the test's thread.
class Reports {
public:
    template <class T>
    std::function<void(const T&)> sink(std::vector<T>& into)
    {
        return [this, &into](const T& item) {
            std::lock_guard lock(mutex_);
            into.push_back(item);
        };
    }
    // Waits up to ten seconds for `done` to hold, checked under the lock.
    bool waitFor(const std::function<bool()>& done)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (done())
                    return true;
            }
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

private:
    std::mutex mutex_;
};

struct PlayedLength {
    const char* movie;
    const char* sound;
    double seconds;
};

}  // namespace

// The mixer holds each sound from its first sample to its last: the MP3
// encoder's delay and padding are gone, ADPCM decodes to its full count.
TEST(SdlSoundOutput, PlaysEachSoundForItsOwnLength)
{
    const PlayedLength cases[] = {{"FLASH3.swf", "click", 0.02}, {"FLASH3.swf", "door", 1.15},
                                  {"FLASH3.swf", "throw", 0.43}, {"FLASH3.swf", "tick", 0.57},
                                  {"FLASH3.swf", "right", 1.64}, {"FLASH5.swf", "outCard", 0.27}};
    Reports reports;
    std::vector<DecodedSound> decoded;
    SdlSoundOptions options;
    options.onSoundDecoded = reports.sink(decoded);
    auto output = makeSdlSoundOutput(options);
    std::string loaded;
    for (const PlayedLength& c : cases) {
        if (loaded != c.movie)
            output->useMovieSounds(movieSounds(c.movie));
        loaded = c.movie;
        std::size_t before = decoded.size();
        output->startSound(c.sound, 1);
        ASSERT_TRUE(reports.waitFor([&] { return decoded.size() > before; })) << c.sound;
        const DecodedSound d = decoded.back();
        std::printf("played %s: %.4f s, first audible at %.4f s\n", c.sound, d.seconds, d.firstAudibleSeconds);
        EXPECT_EQ(d.name, c.sound);
        EXPECT_NEAR(d.seconds, c.seconds, 0.005) << c.sound;
        EXPECT_GE(d.firstAudibleSeconds, 0) << c.sound;
        // Left in, the encoder's and the decoder's delays would open with 0.05 s (22,050 Hz)
        // to 0.1 s (11,025 Hz) of silence.
        EXPECT_LT(d.firstAudibleSeconds, 0.015) << c.sound;
    }
}
