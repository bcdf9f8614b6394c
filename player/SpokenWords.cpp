/*
 * Makes and plays the clips of a word list, one worker thread doing the slow making. A request
 * finds its word by clip path, then either plays the finished clip at once or leaves a note in
 * wanted_ that the worker answers when the clip is done. With no request open, the worker fills in
 * clips ahead until the byte budget is reached. The mutex guards the clips, the request and the
 * counters, while the words and paths stay fixed after construction and are read without it.
 */
#include "player/SpokenWords.h"

#include "platform/TrustedFiles.h"
#include "player/SoundOutput.h"
#include "player/Speech.h"
#include "toolkit/Clips.h"

namespace lex {

SpokenWords::SpokenWords(int unit, std::vector<std::string> headwords, std::shared_ptr<const TrustedFolder> recordings)
    : unit_(unit), headwords_(std::move(headwords)), recordings_(std::move(recordings)), clips_(headwords_.size())
{
    // A headword with no clip path gets no entry here, so speak() ignores it; of two words with
    // the same path, emplace keeps the first.
    for (std::size_t i = 0; i < headwords_.size(); ++i)
        if (auto path = pronunciationClipPath(unit_, headwords_[i]))
            byPath_.emplace(*path, int(i));
}

SpokenWords::~SpokenWords()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        wanted_.reset();
    }
    // Wakes the worker and anyone in waitMade(). A clip already being made is finished first, so
    // the join can last that long.
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

bool SpokenWords::speaks(std::string_view relativePath) const
{
    return byPath_.count(std::string(relativePath)) > 0;
}

void SpokenWords::start(SoundOutput& out)
{
    std::lock_guard lock(mutex_);
    out_ = &out;
    if (!thread_.joinable() && !headwords_.empty())
        thread_ = std::thread([this] { run(); });
}

void SpokenWords::speak(const std::string& voice, std::string_view relativePath)
{
    auto it = byPath_.find(std::string(relativePath));
    if (it == byPath_.end())
        return;
    const int index = it->second;
    std::lock_guard lock(mutex_);
    // May equal the number of words after the last one; nextAhead() wraps it round.
    aheadFrom_ = index + 1;
    if (clips_[std::size_t(index)].made) {
        // Drops an older request still being made, so that it does not sound after this one.
        wanted_.reset();
        play(voice, index);
    } else {
        wanted_.emplace(index, voice);
    }
    changed_.notify_all();
}

void SpokenWords::hush()
{
    std::lock_guard lock(mutex_);
    wanted_.reset();
}

std::size_t SpokenWords::keptBytes() const
{
    std::lock_guard lock(mutex_);
    return kept_;
}

void SpokenWords::waitMade(int index) const
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return quit_ || clips_[std::size_t(index)].made; });
}

// Called with mutex_ held. The path can be dereferenced because the index comes from byPath_,
// which holds only words that have one.
void SpokenWords::play(const std::string& voice, int index) const
{
    const Clip& clip = clips_[std::size_t(index)];
    if (out_ && clip.file)
        out_->playClipData(voice, clip.file, *pronunciationClipPath(unit_, headwords_[std::size_t(index)]));
}

int SpokenWords::nextAhead() const
{
    if (kept_ >= kKeptBytes)
        return -1;
    const int n = int(clips_.size());
    for (int k = 0; k < n; ++k) {
        // With 5 words and aheadFrom_ 4, the order tried is 4, 0, 1, 2, 3.
        const int i = (aheadFrom_ + k) % n;
        if (!clips_[std::size_t(i)].made)
            return i;
    }
    return -1;
}

std::shared_ptr<const std::vector<std::uint8_t>> SpokenWords::make(int index) const
{
    const std::string& headword = headwords_[std::size_t(index)];
    // The recording's name is the headword's; a name that could lead out of
    // the folder is refused by the folder itself.
    if (recordings_) {
        TrustedFolder::Read recording = recordings_->read(headword + ".mp3", kLargestClipFileBytes);
        if (recording.found && recording.problem.empty() && isPlayableClip(recording.bytes))
            return std::make_shared<const std::vector<std::uint8_t>>(std::move(recording.bytes));
    }
    std::vector<std::int16_t> spoken = speakWord(headword);
    // A null clip is still marked made by run(), so a word that cannot be spoken stays silent and
    // is not tried again.
    if (spoken.empty())
        return nullptr;
    return std::make_shared<const std::vector<std::uint8_t>>(spokenWav(spoken));
}

void SpokenWords::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        int index = -1;
        // The predicate also picks the work: an unmade requested word goes before any made ahead.
        changed_.wait(lock, [&] {
            if (quit_)
                return true;
            index = wanted_ && !clips_[std::size_t(wanted_->first)].made ? wanted_->first : nextAhead();
            return index >= 0;
        });
        if (quit_)
            return;
        // Making runs unlocked so that speak() and hush() need not wait for it; the request may
        // change meanwhile, so it is looked at again afterwards.
        lock.unlock();
        auto file = make(index);
        lock.lock();
        if (quit_)
            return;
        Clip& clip = clips_[std::size_t(index)];
        const bool asked = wanted_ && wanted_->first == index;
        const std::size_t size = file ? file->size() : 0;
        // The budget is 25,165,824 bytes. With 25,000,000 kept, a clip of 300,000 is played and
        // dropped if asked for, but kept if made ahead.
        if (kept_ + size <= kKeptBytes || !asked) {
            // An ahead clip past the budget is kept too: nextAhead() makes no more after it.
            clip.made = true;
            clip.file = std::move(file);
            kept_ += size;
            if (asked) {
                play(wanted_->second, index);
                wanted_.reset();
            }
        } else {
            // Asked for past the budget: played, not kept.
            clip.file = std::move(file);
            play(wanted_->second, index);
            clip.file.reset();
            wanted_.reset();
        }
        changed_.notify_all();
    }
}

}  // namespace lex
