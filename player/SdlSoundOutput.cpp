#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "player/SoundOutput.h"

namespace lex {

namespace {

// Sounds longer than this are streamed as music instead of decoded whole.
constexpr double kStreamAboveSeconds = 10.0;
constexpr int kChannels = 32;

// SDL_mixer recognises raw MPEG-2 frames only behind an ID3 tag.
std::vector<std::uint8_t> withId3Prefix(const std::vector<std::uint8_t>& mp3)
{
    static const std::uint8_t tag[10] = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> out(tag, tag + 10);
    out.insert(out.end(), mp3.begin(), mp3.end());
    return out;
}

std::vector<std::uint8_t> asWav(const EmbeddedSound& s)
{
    std::vector<std::uint8_t> w;
    auto u16 = [&](std::uint32_t v) { w.push_back(std::uint8_t(v)); w.push_back(std::uint8_t(v >> 8)); };
    auto u32 = [&](std::uint32_t v) { u16(v & 0xffff); u16(v >> 16); };
    auto text = [&](const char* t) { w.insert(w.end(), t, t + 4); };
    std::uint32_t bytes = static_cast<std::uint32_t>(s.data.size());
    text("RIFF"); u32(36 + bytes); text("WAVE");
    text("fmt "); u32(16); u16(1); u16(std::uint32_t(s.channels)); u32(std::uint32_t(s.rate));
    u32(std::uint32_t(s.rate * s.channels * 2)); u16(std::uint32_t(s.channels * 2)); u16(16);
    text("data"); u32(bytes);
    w.insert(w.end(), s.data.begin(), s.data.end());
    return w;
}

struct UseSounds { std::shared_ptr<const std::map<std::string, EmbeddedSound>> sounds; };
struct StartSound { std::string name; int plays; };
struct PlayClip { std::string voice; std::filesystem::path file; };
struct StopAll {};
using Command = std::variant<UseSounds, StartSound, PlayClip, StopAll>;

class SdlSoundOutput final : public SoundOutput {
public:
    explicit SdlSoundOutput(SdlSoundOptions options) : options_(std::move(options)), thread_([this] { run(); }) {}

    ~SdlSoundOutput() override
    {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void useMovieSounds(std::shared_ptr<const std::map<std::string, EmbeddedSound>> sounds) override
    {
        post(UseSounds{std::move(sounds)});
    }
    void startSound(const std::string& name, int plays) override { post(StartSound{name, plays}); }
    void playClip(const std::string& voice, const std::filesystem::path& file) override { post(PlayClip{voice, file}); }
    void stopAll() override
    {
        {
            std::lock_guard lock(mutex_);
            // Clips still waiting to load must not start after the stop.
            std::erase_if(queue_, [](const Command& c) { return std::holds_alternative<PlayClip>(c); });
        }
        post(StopAll{});
    }

private:
    void post(Command c)
    {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(c));
        }
        wake_.notify_one();
    }

    void run()
    {
        open();
        for (;;) {
            Command command;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
                if (quit_)
                    break;
                command = std::move(queue_.front());
                queue_.pop_front();
            }
            if (open_)
                std::visit([this](auto& c) { handle(c); }, command);
        }
        close();
    }

    void open()
    {
        // The program, not SDL, decides what a termination signal does.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
            open_ = true;
        } else {
            // No usable device: carry on through the dummy driver, silently.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
        }
        if (open_) {
            Mix_Init(MIX_INIT_MP3);
            Mix_AllocateChannels(kChannels);
        }
    }

    void close()
    {
        if (!open_)
            return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        releaseMovie();
        for (auto& [channel, chunk] : clips_)
            Mix_FreeChunk(chunk);
        clips_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void releaseMovie()
    {
        Mix_HaltMusic();
        for (auto& [name, chunk] : chunks_) {
            for (int c = 0; c < kChannels; ++c)
                if (Mix_GetChunk(c) == chunk)
                    Mix_HaltChannel(c);
            Mix_FreeChunk(chunk);
        }
        chunks_.clear();
        if (music_)
            Mix_FreeMusic(music_);
        music_ = nullptr;
        musicName_.clear();
        musicBytes_.clear();
    }

    void handle(UseSounds& c)
    {
        releaseMovie();
        sounds_ = std::move(c.sounds);
    }

    void handle(StartSound& c)
    {
        if (!sounds_)
            return;
        auto it = sounds_->find(c.name);
        if (it == sounds_->end())
            return;
        const EmbeddedSound& sound = it->second;
        int plays = std::max(1, c.plays);
        if (sound.seconds() > kStreamAboveSeconds && sound.format == EmbeddedSound::Mp3) {
            if (musicName_ != c.name) {
                if (music_)
                    Mix_FreeMusic(music_);
                musicBytes_ = withId3Prefix(sound.data);
                music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicBytes_.data(), int(musicBytes_.size())), 1);
                musicName_ = music_ ? c.name : std::string();
            }
            if (music_)
                Mix_PlayMusic(music_, plays - 1);  // from the beginning; 0 loops plays once
            return;
        }
        Mix_Chunk*& chunk = chunks_[c.name];
        if (!chunk) {
            std::vector<std::uint8_t> bytes = sound.format == EmbeddedSound::Mp3 ? withId3Prefix(sound.data) : asWav(sound);
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        }
        if (chunk)
            Mix_PlayChannel(-1, chunk, plays - 1);
    }

    void handle(PlayClip& c)
    {
        reapFinishedClips();
        if (auto it = voices_.find(c.voice); it != voices_.end()) {
            for (auto& [channel, chunk] : clips_)
                if (channel == it->second && Mix_GetChunk(channel) == chunk)
                    Mix_HaltChannel(channel);
            reapFinishedClips();
            voices_.erase(it);
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(c.file, ec) || std::filesystem::file_size(c.file, ec) == 0)
            return;  // a missing clip plays nothing
        Mix_Chunk* chunk = Mix_LoadWAV(c.file.string().c_str());
        if (!chunk || chunk->alen == 0) {
            if (chunk)
                Mix_FreeChunk(chunk);
            return;
        }
        int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel < 0) {
            Mix_FreeChunk(chunk);
            return;
        }
        clips_.emplace_back(channel, chunk);
        voices_[c.voice] = channel;
        if (options_.onClipAudible)
            options_.onClipAudible(c.file);
    }

    void handle(StopAll&)
    {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        reapFinishedClips();
        voices_.clear();
    }

    void reapFinishedClips()
    {
        std::erase_if(clips_, [](const std::pair<int, Mix_Chunk*>& clip) {
            if (Mix_Playing(clip.first) && Mix_GetChunk(clip.first) == clip.second)
                return false;
            Mix_FreeChunk(clip.second);
            return true;
        });
    }

    SdlSoundOptions options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Command> queue_;
    bool quit_ = false;
    bool open_ = false;
    std::shared_ptr<const std::map<std::string, EmbeddedSound>> sounds_;
    std::map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    std::string musicName_;
    std::vector<std::uint8_t> musicBytes_;
    std::vector<std::pair<int, Mix_Chunk*>> clips_;
    std::map<std::string, int> voices_;
    std::thread thread_;
};

class SilentSoundOutput final : public SoundOutput {
public:
    void useMovieSounds(std::shared_ptr<const std::map<std::string, EmbeddedSound>>) override {}
    void startSound(const std::string&, int) override {}
    void playClip(const std::string&, const std::filesystem::path&) override {}
    void stopAll() override {}
};

}  // namespace

std::unique_ptr<SoundOutput> makeSdlSoundOutput(SdlSoundOptions options)
{
    return std::make_unique<SdlSoundOutput>(std::move(options));
}

std::unique_ptr<SoundOutput> makeSilentSoundOutput()
{
    return std::make_unique<SilentSoundOutput>();
}

}  // namespace lex
