#pragma once
// The pronunciation clips of a level whose words come from a teacher's
// list: the teacher's own recording (sounds/<headword>.mp3 beside the list)
// where there is one, else the word spoken by the program, made in memory.
// Clips are made on a thread of their own, ahead of the student: the word
// asked for first, then the words after it in the list's order, so the next
// word's clip is ready while the student reads this one.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace lex {

class SoundOutput;
class TrustedFolder;

class SpokenWords {
public:
    // `unit`: the clip folder the level's movie asks in (sounds/book1/<unit>/).
    // `recordings`: the teacher's sounds folder, or none.
    SpokenWords(int unit, std::vector<std::string> headwords, std::shared_ptr<const TrustedFolder> recordings);
    ~SpokenWords();
    SpokenWords(const SpokenWords&) = delete;
    SpokenWords& operator=(const SpokenWords&) = delete;

    // True when the clip path names one of these words.
    bool speaks(std::string_view relativePath) const;
    // The movie is playing: clips go to `out` (which outlives this) and
    // are made ahead from the first word on.
    void start(SoundOutput& out);
    // Plays the word's clip on `voice` as soon as it is made; never waits.
    void speak(const std::string& voice, std::string_view relativePath);
    // Every sound was stopped: a clip still being made is not played.
    void hush();

    // Clips made ahead are kept up to this many bytes (some nine minutes of
    // speech); past it, a clip is made when asked for and not kept.
    static constexpr std::size_t kKeptBytes = 24u << 20;
    std::size_t keptBytes() const;
    // Blocks until word `index`'s clip is made (for tests and measurements).
    void waitMade(int index) const;

private:
    struct Clip {
        bool made = false;
        std::shared_ptr<const std::vector<std::uint8_t>> file;  // an MP3 or WAV file's bytes; none: silent
    };
    void run();
    int nextAhead() const;
    std::shared_ptr<const std::vector<std::uint8_t>> make(int index) const;
    void play(const std::string& voice, int index) const;

    int unit_;
    std::vector<std::string> headwords_;
    std::unordered_map<std::string, int> byPath_;
    std::shared_ptr<const TrustedFolder> recordings_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    SoundOutput* out_ = nullptr;
    std::vector<Clip> clips_;
    std::optional<std::pair<int, std::string>> wanted_;  // the word asked for while its clip is made, its voice
    int aheadFrom_ = 0;
    std::size_t kept_ = 0;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace lex
