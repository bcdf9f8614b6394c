// The clips of a teacher's words: the teacher's recording where there is
// one, else the word spoken by the program, trimmed and levelled as the
// built clips are, never waited for on the screen's thread.
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numbers>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "platform/TrustedFiles.h"
#include "player/SoundOutput.h"
#include "player/Speech.h"
#include "player/SpokenWords.h"
#include "tests/support/Files.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

// The widening to int lets a sample of -32768 count as 32768, which 16 bits cannot hold. No
// samples give a peak of 0.
int peakOf(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// Counts exact zeros only, so a faint sample ends the silence. A clip of nothing but zeros gives
// its whole length, and an empty one 0.
std::size_t leadingSilence(const std::vector<std::int16_t>& samples)
{
    std::size_t i = 0;
    while (i < samples.size() && samples[i] == 0)
        ++i;
    return i;
}

// What the output was handed, and when.
class Recorder final : public SoundOutput {
public:
    // These calls leave no trace: a clip handed over by path instead of as data would not show up
    // in the record, and waitFor would not see it.
    void useMovieSounds(std::shared_ptr<const std::map<std::string, EmbeddedSound>>) override { }
    void startSound(const std::string&, int) override { }
    void playClip(const std::string&, const fs::path&) override { }
    void stopAll() override { }
    void playClipData(const std::string& voice, std::shared_ptr<const std::vector<std::uint8_t>> file,
                      const fs::path& name) override
    {
        // The clip may arrive on another thread than the test's, so the list changes under the
        // lock. The bytes are copied, which lets a test compare them after the shared data is
        // gone; a null file is recorded as empty bytes.
        std::lock_guard lock(mutex);
        played.push_back({voice, name, file ? std::string(file->begin(), file->end()) : ""});
        arrived.notify_all();
    }
    struct Played {
        std::string voice;
        fs::path name;
        std::string bytes;
    };
    // Counts every clip since the recorder was made, not just new ones, so a count already reached
    // returns at once. After 20 seconds it gives back whatever has come, perhaps fewer than asked
    // for: the caller must check the size before indexing.
    std::vector<Played> waitFor(std::size_t count)
    {
        std::unique_lock lock(mutex);
        arrived.wait_for(lock, std::chrono::seconds(20), [&] { return played.size() >= count; });
        return played;
    }
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Played> played;
};

}  // namespace

// A tone between two silences, at the synthesiser's own rate: out at 22,050
// Hz with 10 ms before it, 30 ms after, its peak at -2 dBFS.
TEST(LevelledClip, TrimsPadsAndLevelsAsTheBuiltClips)
{
    struct Case {
        int rate;
        double amplitude;
    };
    // The tones peak at about 9830, 1638 and 29490, so the first two must be raised and the last
    // lowered to reach the same level; the first two rates must also be converted.
    for (const Case c : {Case{16000, 0.3}, Case{8000, 0.05}, Case{22050, 0.9}}) {
        // At 16000 Hz this is 3200 zeros, then 4800 samples of tone, then 3200 zeros again.
        std::vector<std::int16_t> in(std::size_t(c.rate * 0.2), 0);
        for (int i = 0; i < int(c.rate * 0.3); ++i)
            in.push_back(std::int16_t(c.amplitude * 32767 * std::sin(2 * std::numbers::pi * 440 * i / c.rate)));
        in.resize(in.size() + std::size_t(c.rate * 0.2), 0);
        const std::vector<std::int16_t> out = levelledClip(in, c.rate);
        // -2 dBFS is 32767 * 10^(-0.1), about 26028, whatever the amplitude that went in.
        EXPECT_NEAR(peakOf(out), 32767 * std::pow(10, -2.0 / 20), 40) << c.rate;
        // The tone's abrupt end rings on in the rumble filter for some 10 ms.
        EXPECT_NEAR(double(out.size()) / kSpokenRate, 0.3 + 0.010 + 0.030 + 0.010, 0.01) << c.rate;
        EXPECT_NEAR(double(leadingSilence(out)) / kSpokenRate, 0.010, 0.002) << c.rate;
    }
}

TEST(LevelledClip, IsNeverLongerThanAClipMayBe)
{
    // Forty seconds of steady tone have no silence to trim, so only the limit on length can
    // shorten them.
    std::vector<std::int16_t> in(16000 * 40);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = std::int16_t(8000 * std::sin(double(i) / 7));
    EXPECT_LE(levelledClip(in, 16000).size(), std::size_t(kSpokenRate * kLongestSpokenSeconds));
    // Pure silence has nothing to keep or to level, and gives no clip at all rather than a padded
    // one.
    EXPECT_TRUE(levelledClip(std::vector<std::int16_t>(16000, 0), 16000).empty());
}

TEST(SpeakWord, SpeaksAWordAtTheClipsLevelAndNoTextTooLongForAWord)
{
    if (!speechAvailable())
        GTEST_SKIP() << "no synthesiser on this machine";
    const std::vector<std::int16_t> word = speakWord("friendship");
    EXPECT_NEAR(peakOf(word), 32767 * std::pow(10, -2.0 / 20), 40);
    EXPECT_GT(word.size(), std::size_t(kSpokenRate * 0.3));
    EXPECT_LT(word.size(), std::size_t(kSpokenRate * 2));
    // One character past the limit is enough to be refused, and a text with no word in it gives no
    // samples either.
    EXPECT_TRUE(speakWord(std::string(kLongestSpokenText + 1, 'a')).empty());
    EXPECT_TRUE(speakWord(" ... ").empty());
}

// Only text is compared here, so this runs without a synthesiser too.
TEST(SpeakWord, SaysSplitPhrasesWholeAndSbAndSthAsTheWordsTheyStandFor)
{
    // The dots of a split phrase go, as does the one after an abbreviation, while the possessive
    // stays. The last case shows that the letters count only as a whole word, not at the start of
    // a longer one.
    const struct {
        const char* headword;
        const char* said;
    } cases[] = {
        {"calm ...down", "calm down"},    {"remind sb. of sth.", "remind somebody of something"},
        {"sb's turn", "somebody's turn"}, {"make sb do sth", "make somebody do something"},
        {"sthma sbs", "sthma sbs"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spokenTextOf(c.headword), c.said) << c.headword;
}

class SpokenWordsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side out of each other's folders; the
        // removal clears what an earlier run with the same id left.
        root = fs::temp_directory_path() / ("lexspoken-" + std::to_string(QCoreApplication::applicationPid()));
        fs::remove_all(root);
        fs::create_directories(root / "sounds");
        // Set outright, since the modes create_directories gives depend on the umask of whoever
        // runs the tests.
        fs::permissions(root, fs::perms(0755));
        fs::permissions(root / "sounds", fs::perms(0755));
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    // Belongs to the fixture, so it outlives the SpokenWords that a test body starts with it.
    Recorder out;
};

TEST_F(SpokenWordsTest, TheTeachersRecordingIsPlayedAndOtherWordsAreSpoken)
{
    if (!speechAvailable())
        GTEST_SKIP() << "no synthesiser on this machine";
    const fs::path built = fs::path(LEX_PROGRAM_DIR) / "sounds/book1/1/survey.mp3";
    ASSERT_TRUE(fs::exists(built));
    fs::copy_file(built, root / "sounds" / "apple.mp3");
    // A recording that is no MPEG audio is as none: the word is spoken.
    std::ofstream(root / "sounds" / "pear.mp3") << "not a recording";
    // The 3 is matched against the folder before the file name: the same word under another number
    // is not spoken, nor is a word that is not listed.
    SpokenWords words(3, {"apple", "pear", "run away"}, TrustedFolder::open(root / "sounds").folder);
    EXPECT_TRUE(words.speaks("sounds/book1/3/run away.mp3"));
    EXPECT_FALSE(words.speaks("sounds/book1/2/apple.mp3"));
    EXPECT_FALSE(words.speaks("sounds/book1/3/cherry.mp3"));
    words.start(out);
    // One word at a time, as the student steps through them.
    std::size_t count = 0;
    for (const char* path : {"sounds/book1/3/apple.mp3", "sounds/book1/3/pear.mp3", "sounds/book1/3/run away.mp3"}) {
        words.speak("sound", path);
        out.waitFor(++count);
    }
    const auto played = out.waitFor(3);
    // Stops the test here when a clip is missing, as the lines below index the list.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].name, "sounds/book1/3/apple.mp3");
    EXPECT_EQ(played[0].bytes, fixture::fileText(built));
    EXPECT_EQ(played[1].name, "sounds/book1/3/pear.mp3");
    // RIFF opens a WAV file, so this is a synthesised clip and not the text in pear.mp3. The name
    // stays the path asked for, although the data is no MP3.
    EXPECT_EQ(played[1].bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(played[2].bytes.substr(0, 4), "RIFF");
}

// Asked for, then every sound stopped before it was made: it never plays.
// The words after the one asked for are made ahead, and kept.
TEST_F(SpokenWordsTest, AHushedWordStaysSilentAndTheNextAreMadeAhead)
{
    if (!speechAvailable())
        GTEST_SKIP() << "no synthesiser on this machine";
    // With no folder of recordings, each word has to be synthesised.
    SpokenWords words(4, {"survey", "upset", "ignore"}, nullptr);
    words.start(out);
    words.speak("sound", "sounds/book1/4/survey.mp3");
    words.hush();
    // Once two words are made, the check below looks at more than an empty start.
    words.waitMade(2);
    EXPECT_GT(words.keptBytes(), 0u);
    {
        // Read under the recorder's lock, as a clip could still be arriving.
        std::lock_guard lock(out.mutex);
        for (const auto& p : out.played)
            EXPECT_NE(p.name, "sounds/book1/4/survey.mp3") << "played after the stop";
    }
    // The stop holds for the word asked for before it, not for later ones.
    words.speak("voice", "sounds/book1/4/ignore.mp3");
    const auto played = out.waitFor(1);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().name, "sounds/book1/4/ignore.mp3");
    EXPECT_EQ(played.back().voice, "voice");
}
