#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "player/MovieDecoder.h"
#include "movie/MovieFormat.h"
#include "movie/Mp3Frames.h"
#include "movie/Wav.h"
#include "player/SoundOutput.h"
#include "tests/support/Files.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

// Plays `clips` in order on a fresh output, then `marker`, and returns every
// clip that became audible by the time the marker did (or by `patience`).
std::vector<fs::path> clipsHeardBefore(const fs::path& marker, const std::vector<fs::path>& clips,
                                       std::chrono::seconds patience = std::chrono::seconds(10))
{
    std::vector<fs::path> heard;
    std::mutex mutex;
    SdlSoundOptions options;
    options.onClipAudible = [&](const fs::path& p) {
        std::lock_guard lock(mutex);
        heard.push_back(p);
    };
    auto output = makeSdlSoundOutput(options);
    for (const fs::path& clip : clips)
        output->playClip("sound", clip);
    output->playClip("marker", marker);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    auto markerHeard = [&] {
        std::lock_guard lock(mutex);
        return std::find(heard.begin(), heard.end(), marker) != heard.end();
    };
    while (!markerHeard() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    output.reset();  // joins the mixer thread: nothing stalled
    std::lock_guard lock(mutex);
    return heard;
}

}  // namespace

// Broken clips must play nothing and never stall or crash; a good one plays.
TEST(SdlSoundOutput, BrokenClipsPlayNothingAndTheOutputGoesOn)
{
    // Without a good clip heard after them, the broken ones prove nothing.
    ASSERT_TRUE(fs::exists(fs::path(LEX_PROGRAM_DIR) / "sounds/book1/1/survey.mp3"))
        << "no clips in " << LEX_PROGRAM_DIR << "/sounds: build them (lex_clips)";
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
    const fs::path good = fs::path(LEX_PROGRAM_DIR) / "sounds/book1/1/survey.mp3";
    output->playClip("sound", good);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard lock(mutex);
            if (!heard.empty())
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    output->stopAll();
    output.reset();  // joins the mixer thread: nothing stalled
    fs::remove_all(dir);
    std::lock_guard lock(mutex);
    EXPECT_EQ(heard, std::vector<fs::path>{good});
}

// A word's clip is a few kilobytes.  One of a megabyte is no clip: it plays
// nothing, and the next clip plays as usual.
TEST(SdlSoundOutput, AClipFarLargerThanAWordPlaysNothing)
{
    const fs::path good = fs::path(LEX_PROGRAM_DIR) / "sounds/book1/1/survey.mp3";
    ASSERT_TRUE(fs::exists(good));
    const std::string frames = fixture::fileText(good);
    fs::path dir = fs::temp_directory_path() / ("lexsound-big-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(dir);
    const fs::path huge = dir / "huge.mp3";
    {
        std::ofstream out(huge, std::ios::binary);
        for (std::size_t written = 0; written < 1024 * 1024; written += frames.size())
            out << frames;  // the same word over and over: a valid MP3 of two minutes
    }
    const std::vector<fs::path> heard = clipsHeardBefore(good, {huge}, std::chrono::seconds(20));
    fs::remove_all(dir);
    EXPECT_EQ(heard, std::vector<fs::path>{good});
}

namespace {

// One second of silence, as a lossless encoder writes it: 138 bytes that the
// mixer would decode if it were handed them.
const std::uint8_t kSilentFlac[] = {
    0x66, 0x4c, 0x61, 0x43, 0x00, 0x00, 0x00, 0x22, 0x10, 0x00, 0x10, 0x00, 0x00, 0x00, 0x0b, 0x00, 0x00, 0x0d, 0x01,
    0xf4, 0x00, 0xf0, 0x00, 0x00, 0x1f, 0x40, 0x1e, 0xe0, 0x19, 0x36, 0x71, 0x60, 0x9c, 0x7d, 0x63, 0xcf, 0xe8, 0x9b,
    0x92, 0x0a, 0xd3, 0x13, 0x84, 0x00, 0x00, 0x44, 0x20, 0x00, 0x00, 0x00, 0x72, 0x65, 0x66, 0x65, 0x72, 0x65, 0x6e,
    0x63, 0x65, 0x20, 0x6c, 0x69, 0x62, 0x46, 0x4c, 0x41, 0x43, 0x20, 0x31, 0x2e, 0x34, 0x2e, 0x32, 0x20, 0x32, 0x30,
    0x32, 0x32, 0x31, 0x30, 0x32, 0x32, 0x01, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x43, 0x6f, 0x6d, 0x6d, 0x65,
    0x6e, 0x74, 0x3d, 0x50, 0x72, 0x6f, 0x63, 0x65, 0x73, 0x73, 0x65, 0x64, 0x20, 0x62, 0x79, 0x20, 0x53, 0x6f, 0x58,
    0xff, 0xf8, 0xc4, 0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 0xf8, 0x54, 0xff, 0xf8, 0x74, 0x08, 0x01, 0x0f, 0x3f};

// `frames` of 8 kbit/s MPEG-2.5 silence, 72 bytes and 72 ms each.
std::string slowMpegSilence(int frames)
{
    const std::uint8_t header[4] = {0xFF, 0xE3, 0x18, 0xC4};
    const std::vector<std::uint8_t> frame = swf::silentFrame(header);
    std::string out;
    for (int i = 0; i < frames; ++i)
        out.append(frame.begin(), frame.end());
    return out;
}

// `frames` of 8 kbit/s MPEG-2 Layer II silence, 72 bytes and 72 ms each: no
// clip's frames, though a decoder plays them.
std::string slowLayerTwoSilence(int frames)
{
    std::string frame(72, '\0');
    frame.replace(0, 4, "\xFF\xF5\x18\xC4");
    std::string out;
    for (int i = 0; i < frames; ++i)
        out += frame;
    return out;
}

// A tag frame of the encoder's, as in front of `frames`.
std::string tagFrameFor(const std::string& frames)
{
    const auto first = std::span(reinterpret_cast<const std::uint8_t*>(frames.data()), frames.size());
    const std::vector<std::uint8_t> tag = swf::encoderTagFrame(first, 1, 0, 0);
    return std::string(tag.begin(), tag.end());
}

// One frame of MPEG-1 at 44.1 kHz, 26 ms.
std::string fastMpegSilence()
{
    const std::uint8_t header[4] = {0xFF, 0xFB, 0x90, 0xC4};
    const std::vector<std::uint8_t> frame = swf::silentFrame(header);
    return std::string(frame.begin(), frame.end());
}

}  // namespace

// Only MPEG audio the length of a word plays; anything else the mixer could
// decode (a lossless stream, a WAVE file, minutes of frames) is treated like
// a missing clip, whatever its name says.
TEST(SdlSoundOutput, OnlyMpegFramesAsLongAsAWordPlay)
{
    const fs::path good = fs::path(LEX_PROGRAM_DIR) / "sounds/book1/1/survey.mp3";
    ASSERT_TRUE(fs::exists(good));
    const std::string word = fixture::fileText(good);
    const std::vector<std::uint8_t> tone(8000 * 2, 0x40);
    const std::vector<std::uint8_t> wav = wavFile(1, 1, 8000, 2, 16, tone);
    std::string id3(10, '\0');
    id3.replace(0, 4, "ID3\3");
    id3[8] = 0x10;  // 2,048 bytes of padding behind the header
    id3 += std::string(0x10 << 7, '\0');
    const struct Case {
        const char* what;
        std::string bytes;
        bool plays;
    } cases[] = {
        {"the word's clip", word, true},
        {"the word's clip behind a large ID3 tag", id3 + word, true},
        {"a word's worth of slow frames", slowMpegSilence(20), true},
        {"a lossless stream", std::string(std::begin(kSilentFlac), std::end(kSilentFlac)), false},
        {"a WAVE file", std::string(wav.begin(), wav.end()), false},
        {"two minutes of frames in 120 KB", slowMpegSilence(1700), false},
        {"junk in front of the word's frames", "RIFF" + word, false},
        {"a tag frame, then two minutes of Layer II, then one frame",
         tagFrameFor(slowMpegSilence(1)) + slowLayerTwoSilence(1700) + slowMpegSilence(1), false},
        {"a tag frame, then the word's frames", tagFrameFor(slowMpegSilence(1)) + slowMpegSilence(20), true},
        {"one fast frame, then 55 s of slow ones", fastMpegSilence() + slowMpegSilence(760), false},
        {"one fast frame, then a word's worth of slow ones", fastMpegSilence() + slowMpegSilence(20), true},
    };
    fs::path dir = fs::temp_directory_path() / ("lexsound-kind-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(dir);
    for (const Case& c : cases) {
        const fs::path file = dir / "survey.mp3";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        const std::vector<fs::path> heard = clipsHeardBefore(good, {file});
        EXPECT_EQ(std::count(heard.begin(), heard.end(), file), c.plays ? 1 : 0) << c.what;
        EXPECT_EQ(std::count(heard.begin(), heard.end(), good), 1) << c.what;
    }
    fs::remove_all(dir);
}

namespace {

std::shared_ptr<const std::map<std::string, EmbeddedSound>> movieSounds(const std::string& file)
{
    return std::make_shared<const std::map<std::string, EmbeddedSound>>(
        decodeMovie(swf::readMovie(fixture::fileBytes(std::string(LEX_MOVIE_DIR) + "/" + file))).sounds);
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

namespace {

// Word clips of the program, the longest first.
std::vector<fs::path> clipsLongestFirst()
{
    std::vector<fs::path> clips;
    for (const auto& e : fs::directory_iterator(fs::path(LEX_PROGRAM_DIR) / "sounds/book1/1"))
        if (e.path().extension() == ".mp3")
            clips.push_back(e.path());
    std::sort(clips.begin(), clips.end(), [](const fs::path& a, const fs::path& b) {
        return fs::file_size(a) != fs::file_size(b) ? fs::file_size(a) > fs::file_size(b) : a < b;
    });
    return clips;
}

struct ClipLog {
    Reports reports;
    std::vector<fs::path> audible, ended;
    SdlSoundOptions options()
    {
        SdlSoundOptions o;
        o.onClipAudible = reports.sink(audible);
        o.onClipEnded = reports.sink(ended);
        return o;
    }
    bool has(const std::vector<fs::path>& list, const fs::path& p)
    {
        return std::find(list.begin(), list.end(), p) != list.end();
    }
};

}  // namespace

// Clips asked for before a stop but not yet loaded never start; the next one does.
TEST(SdlSoundOutput, StopAllDropsClipsStillWaitingToLoad)
{
    auto clips = clipsLongestFirst();
    ASSERT_GE(clips.size(), 4u);
    ClipLog log;
    auto output = makeSdlSoundOutput(log.options());
    // The mixer thread is still opening the device while these queue up.
    output->playClip("a", clips[0]);
    output->playClip("b", clips[1]);
    output->playClip("c", clips[2]);
    output->stopAll();
    output->playClip("d", clips[3]);
    ASSERT_TRUE(log.reports.waitFor([&] { return log.has(log.audible, clips[3]); }));
    output.reset();
    EXPECT_EQ(log.audible, std::vector<fs::path>{clips[3]});
}

// A clip cuts off the one playing on its own voice, and only that one.
TEST(SdlSoundOutput, ANewClipCutsTheOneOnItsVoice)
{
    auto clips = clipsLongestFirst();
    ASSERT_GE(clips.size(), 2u);
    struct Case {
        const char* secondVoice;
        bool firstCut;
    } cases[] = {{"word", true}, {"other", false}};
    for (const Case& c : cases) {
        ClipLog log;
        auto output = makeSdlSoundOutput(log.options());
        output->playClip("word", clips[0]);
        ASSERT_TRUE(log.reports.waitFor([&] { return log.has(log.audible, clips[0]); }));
        output->playClip(c.secondVoice, clips[1]);
        // Noted as the second clip starts: the longest word takes far longer to say.
        bool firstEnded = false;
        ASSERT_TRUE(log.reports.waitFor([&] {
            firstEnded = log.has(log.ended, clips[0]);
            return log.has(log.audible, clips[1]);
        }));
        EXPECT_EQ(firstEnded, c.firstCut) << c.secondVoice;
        output.reset();
    }
}

// The music streams for its own length; switching movies drops every sound
// of the old one, playing or not, and the new movie's sounds play.
TEST(SdlSoundOutput, MusicStreamsAndAMovieSwitchLeavesOnlyTheNewSounds)
{
    Reports reports;
    std::vector<DecodedSound> decoded;
    SdlSoundOptions options;
    options.onSoundDecoded = reports.sink(decoded);
    auto output = makeSdlSoundOutput(options);
    output->useMovieSounds(movieSounds("FLASH3.swf"));
    output->startSound("bg", 99);
    output->startSound("door", 1);
    ASSERT_TRUE(reports.waitFor([&] { return decoded.size() == 2; }));
    EXPECT_EQ(decoded[0].name, "bg");
    EXPECT_TRUE(decoded[0].streamed);
    EXPECT_NEAR(decoded[0].seconds, 195.66, 0.005);
    EXPECT_EQ(decoded[1].name, "door");
    EXPECT_FALSE(decoded[1].streamed);

    output->useMovieSounds(movieSounds("FLASH5.swf"));
    output->startSound("door", 1);  // not in this movie
    output->startSound("hit", 1);
    ASSERT_TRUE(reports.waitFor([&] { return decoded.size() >= 3; }));
    output.reset();
    ASSERT_EQ(decoded.size(), 3u);
    EXPECT_EQ(decoded[2].name, "hit");
    EXPECT_NEAR(decoded[2].seconds, 1.42, 0.005);
}

namespace {
// Whether SDL's audio thread runs in this process; nullopt where threads cannot be listed.
std::optional<bool> audioThreadRuns()
{
    std::error_code ec;
    fs::directory_iterator tasks("/proc/self/task", ec);
    if (ec)
        return std::nullopt;
    for (const fs::directory_entry& task : tasks) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("SDLAudio", 0) == 0)
            return true;
    }
    return false;
}
}  // namespace

// Once the last sound has ended the device closes, so nothing wakes on a
// still screen; the next clip opens it again and is heard.
TEST(SdlSoundOutput, TheDeviceSleepsWhenAllIsQuietAndWakesForTheNextSound)
{
    if (!audioThreadRuns())
        GTEST_SKIP() << "no thread list here";
    auto clips = clipsLongestFirst();
    ASSERT_FALSE(clips.empty());
    const fs::path clip = clips.back();
    ClipLog log;
    auto output = makeSdlSoundOutput(log.options());
    output->playClip("word", clip);
    ASSERT_TRUE(log.reports.waitFor([&] { return log.has(log.ended, clip); }));
    EXPECT_EQ(audioThreadRuns(), true) << "closed the moment the clip ended";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audioThreadRuns() == true && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(audioThreadRuns(), false) << "the device stayed open with nothing to play";

    output->playClip("word", clip);
    ASSERT_TRUE(log.reports.waitFor([&] { return log.audible.size() == 2; }));
    EXPECT_EQ(audioThreadRuns(), true);
    output.reset();
    EXPECT_EQ(log.audible, (std::vector<fs::path>{clip, clip}));
}
