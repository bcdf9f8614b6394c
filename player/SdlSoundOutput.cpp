#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "movie/Mp3Frames.h"
#include "player/SoundOutput.h"
#include "movie/Wav.h"

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace lex {

namespace {

// SDL2_mixer and its many decoders are loaded by the mixer thread when the
// first activity needs sound, so that none of it weighs on start-up.
struct Mixer {
#define LEX_MIXER_FUNCTIONS(X)                                                                                         \
    X(SDL_InitSubSystem)                                                                                               \
    X(SDL_QuitSubSystem)                                                                                               \
    X(SDL_Quit)                                                                                                        \
    X(SDL_SetHint)                                                                                                     \
    X(SDL_RWFromConstMem)                                                                                              \
    X(Mix_OpenAudio)                                                                                                   \
    X(Mix_Init)                                                                                                        \
    X(Mix_Quit)                                                                                                        \
    X(Mix_CloseAudio)                                                                                                  \
    X(Mix_AllocateChannels)                                                                                            \
    X(Mix_HaltChannel)                                                                                                 \
    X(Mix_HaltMusic)                                                                                                   \
    X(Mix_FreeChunk)                                                                                                   \
    X(Mix_FreeMusic)                                                                                                   \
    X(Mix_GetChunk)                                                                                                    \
    X(Mix_LoadMUS_RW)                                                                                                  \
    X(Mix_PlayMusic)                                                                                                   \
    X(Mix_LoadWAV_RW)                                                                                                  \
    X(Mix_PlayChannelTimed)                                                                                            \
    X(Mix_Playing)                                                                                                     \
    X(Mix_PlayingMusic)                                                                                                \
    X(Mix_RegisterEffect)                                                                                              \
    X(Mix_QuerySpec)                                                                                                   \
    X(Mix_MusicDuration)
#define LEX_DECLARE(name) decltype(&::name) name = nullptr;
    LEX_MIXER_FUNCTIONS(LEX_DECLARE)
#undef LEX_DECLARE

    bool load()
    {
#ifdef _WIN32
#define LEX_BIND(name) name = &::name;
        LEX_MIXER_FUNCTIONS(LEX_BIND)
#undef LEX_BIND
        return true;
#else
        void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
        void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
        if (!sdl || !mixer)
            return false;
        bool all = true;
        auto find = [&](const char* symbol) {
            void* f = dlsym(mixer, symbol);
            if (!f)
                f = dlsym(sdl, symbol);
            all = all && f;
            return f;
        };
#define LEX_BIND(name) name = reinterpret_cast<decltype(name)>(find(#name));
        LEX_MIXER_FUNCTIONS(LEX_BIND)
#undef LEX_BIND
        return all;
#endif
    }
};

constexpr int kChannels = 32;

// Decoding a file many times a clip's size whole would hold the mixer
// thread and its memory for minutes.
constexpr std::size_t kLargestClipBytes = kLargestClipFileBytes;

// The clip's bytes, or none when there is no clip to play: missing, not a
// file, empty, or too large.  Never more than the limit is read, even from
// a file that grows meanwhile.
std::vector<std::uint8_t> readClip(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return {};
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(kLargestClipBytes + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    auto got = static_cast<std::size_t>(in.gcount());
    if (got > kLargestClipBytes)
        return {};
    bytes.resize(got);
    return bytes;
}

// A spoken word lasts a second or two; frames that add up to more than this
// are no word's clip.
constexpr double kLongestClipSeconds = 20;

// What the decoder is given of a clip file: its ID3 tag and MPEG audio
// Layer III frames, up to the first byte that is no frame.  Nothing when the
// file is no clip: it does not open with such frames (behind an ID3 tag and
// an encoder's tag frame), or they last longer than a word, each frame
// counted at its own rate.  So what the mixer makes of a clip is bounded
// by the frames counted here, whatever else it could decode.
std::span<const std::uint8_t> clipFrames(std::span<const std::uint8_t> file)
{
    const swf::Mp3Stream stream = swf::scanMp3(file);
    if (stream.frames == 0 || stream.skipped != 0 || stream.rate <= 0)
        return {};
    if (stream.seconds > kLongestClipSeconds)
        return {};
    return file.first(stream.end);  // with the tags in front, which tell the decoder where the sound begins
}

// A clip the program spoke itself: a WAV file of its own making.
bool isSpokenWav(std::span<const std::uint8_t> file)
{
    return file.size() >= 12 && std::memcmp(file.data(), "RIFF", 4) == 0
        && std::memcmp(file.data() + 8, "WAVE", 4) == 0;
}

// An ID3v2.3 tag holding only padding: decoders take a tag of length 0 for
// damage.  SDL_mixer recognises raw MPEG-2 frames only behind a tag.
std::vector<std::uint8_t> paddingTag()
{
    static const std::uint8_t id3[20] = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 10};
    return std::vector<std::uint8_t>(id3, id3 + sizeof id3);
}

// What the MP3 decoder reads for a sound record: the frames behind a tag
// frame telling it to skip the record's seek samples (and its own latency)
// and, for music, to stop after the sample count, so music loops without a
// gap.  SDL_mixer can lose the last few hundred samples of a decoded sound,
// so a sound decoded whole gets silent frames behind it instead and is cut
// to its count afterwards.
std::vector<std::uint8_t> decoderInput(const EmbeddedSound& sound, bool streamed)
{
    constexpr int kSilentTailFrames = 4;
    std::vector<std::uint8_t> out = paddingTag();
    const swf::Mp3Stream stream = swf::scanMp3(sound.data);
    if (stream.frames == 0 || stream.hasEncoderTag) {
        out.insert(out.end(), sound.data.begin(), sound.data.end());
        return out;
    }
    auto firstFrame = std::span(sound.data).subspan(stream.start);
    std::uint64_t used = std::uint64_t(sound.seekSamples) + sound.sampleCount;
    std::uint32_t padding =
        streamed && used < stream.samples() ? static_cast<std::uint32_t>(stream.samples() - used) : 0;
    std::vector<std::uint8_t> silence = streamed ? std::vector<std::uint8_t>() : swf::silentFrame(firstFrame);
    std::uint32_t tailFrames = silence.empty() ? 0 : kSilentTailFrames;
    auto tag = swf::encoderTagFrame(firstFrame, stream.frames + tailFrames,
                                    static_cast<std::uint32_t>(sound.seekSamples), padding);
    out.insert(out.end(), tag.begin(), tag.end());
    out.insert(out.end(), sound.data.begin() + std::ptrdiff_t(stream.start),
               sound.data.begin() + std::ptrdiff_t(stream.end));
    for (std::uint32_t i = 0; i < tailFrames; ++i)
        out.insert(out.end(), silence.begin(), silence.end());
    return out;
}

std::vector<std::uint8_t> asWav(const EmbeddedSound& s)
{
    return wavFile(1, s.channels, s.rate, s.channels * 2, 16, s.data);
}

struct AudibleWatch {
    std::function<void(const std::filesystem::path&)> audible, ended;
    std::filesystem::path file;
    bool reported = false;

    static void onMix(int, void*, int, void* self)
    {
        auto* watch = static_cast<AudibleWatch*>(self);
        if (!watch->reported) {
            watch->reported = true;
            if (watch->audible)
                watch->audible(watch->file);
        }
    }
    // The channel finished or was halted.
    static void onDone(int, void* self)
    {
        auto* watch = static_cast<AudibleWatch*>(self);
        if (watch->ended)
            watch->ended(watch->file);
        delete watch;
    }
};

struct UseSounds {
    std::shared_ptr<const std::map<std::string, EmbeddedSound>> sounds;
};
struct StartSound {
    std::string name;
    int plays;
};
struct PlayClip {
    std::string voice;
    std::filesystem::path file;
    std::shared_ptr<const std::vector<std::uint8_t>> data;  // a clip made in memory, in place of the file
};
struct StopAll { };
using Command = std::variant<UseSounds, StartSound, PlayClip, StopAll>;

class SdlSoundOutput final : public SoundOutput {
public:
    explicit SdlSoundOutput(SdlSoundOptions options) : options_(std::move(options)) { }

    ~SdlSoundOutput() override
    {
        if (!thread_.joinable())
            return;
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void useMovieSounds(std::shared_ptr<const std::map<std::string, EmbeddedSound>> sounds) override
    {
        if (thread_.joinable())
            post(UseSounds{std::move(sounds)});
        else
            firstSounds_ = std::move(sounds);
    }
    void prepare() override { ensureStarted(); }
    void startSound(const std::string& name, int plays) override
    {
        ensureStarted();
        post(StartSound{name, plays});
    }
    void playClip(const std::string& voice, const std::filesystem::path& file) override
    {
        ensureStarted();
        post(PlayClip{voice, file, nullptr});
    }
    void playClipData(const std::string& voice, std::shared_ptr<const std::vector<std::uint8_t>> file,
                      const std::filesystem::path& name) override
    {
        ensureStarted();
        post(PlayClip{voice, name, std::move(file)});
    }
    void stopAll() override
    {
        if (!thread_.joinable())
            return;  // nothing has ever played
        {
            std::lock_guard lock(mutex_);
            // Clips still waiting to load must not start after the stop.
            std::erase_if(queue_, [](const Command& c) { return std::holds_alternative<PlayClip>(c); });
        }
        post(StopAll{});
    }

private:
    void ensureStarted()
    {
        if (thread_.joinable())
            return;
        if (firstSounds_)
            queue_.push_back(UseSounds{std::move(firstSounds_)});
        thread_ = std::thread([this] { run(); });
    }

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
                const auto ready = [this] { return quit_ || !queue_.empty(); };
                // An open device wakes SDL's thread for every buffer, silent or
                // not: once nothing has sounded for a while it is closed, and
                // this thread sleeps until the next command.
                while (!ready()) {
                    if (!deviceOpen_) {
                        wake_.wait(lock, ready);
                        break;
                    }
                    if (wake_.wait_for(lock, kQuietBeforeSleep, ready))
                        break;
                    lock.unlock();
                    sleepIfQuiet();
                    lock.lock();
                }
                if (quit_)
                    break;
                command = std::move(queue_.front());
                queue_.pop_front();
            }
            if (!open_)
                continue;
            // A sound with no device to play on plays nothing.
            if (!std::holds_alternative<UseSounds>(command) && !std::holds_alternative<StopAll>(command)
                && !wakeDevice())
                continue;
            // Nothing thrown here may end the thread (and with it the program): a
            // sound that cannot be made plays nothing.
            try {
                std::visit([this](auto& c) { handle(c); }, command);
            } catch (...) {
            }
        }
        close();
    }

    // 512 frames: a buffer of 23 ms, short enough for a press's sound to follow the press.
    static constexpr int kMixerFrames = 512;

    void open()
    {
        if (!mix_.load())
            return;  // no SDL2_mixer: silence
        // The program, not SDL, decides what a termination signal does.
        mix_.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        auto openDevice = [this] {
            return mix_.SDL_InitSubSystem(SDL_INIT_AUDIO) == 0
                && mix_.Mix_OpenAudio(kMixerRate, AUDIO_S16SYS, 2, kMixerFrames) == 0;
        };
        open_ = openDevice();
        if (!open_) {
            // No usable device: carry on through the dummy driver, silently.
            mix_.SDL_QuitSubSystem(SDL_INIT_AUDIO);
            mix_.SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            open_ = openDevice();
        }
        if (open_) {
            mix_.Mix_Init(MIX_INIT_MP3);
            mix_.Mix_AllocateChannels(kChannels);
            mix_.Mix_QuerySpec(&format_.rate, &format_.format, &format_.channels);
        }
        deviceOpen_ = open_;
    }

    // Two seconds without a sound: a match's sounds follow closer than that.
    static constexpr std::chrono::seconds kQuietBeforeSleep{2};

    void sleepIfQuiet()
    {
        if (!deviceOpen_ || mix_.Mix_Playing(-1) > 0 || mix_.Mix_PlayingMusic())
            return;
        reapFinishedClips();
        voices_.clear();
        // The decoders close with the device: music is loaded again when next asked for.
        freeMusic();
        mix_.Mix_CloseAudio();
        deviceOpen_ = false;
    }

    // Opening a device again takes well under a millisecond, far less than
    // decoding the sound that asked for it.
    bool wakeDevice()
    {
        if (deviceOpen_)
            return true;
        if (mix_.Mix_OpenAudio(kMixerRate, AUDIO_S16SYS, 2, kMixerFrames) != 0)
            return false;
        deviceOpen_ = true;
        mix_.Mix_AllocateChannels(kChannels);
        DeviceFormat now;
        mix_.Mix_QuerySpec(&now.rate, &now.format, &now.channels);
        if (now != format_) {
            // Decoded for another format: decoded again when next played.
            for (auto& [name, chunk] : chunks_)
                mix_.Mix_FreeChunk(chunk);
            chunks_.clear();
            format_ = now;
        }
        return true;
    }

    void close()
    {
        if (!mix_.SDL_Quit)
            return;  // SDL2_mixer never loaded
        if (!open_) {
            mix_.SDL_Quit();  // frees the hints set before the device failed
            return;
        }
        if (deviceOpen_) {
            mix_.Mix_HaltChannel(-1);
            mix_.Mix_HaltMusic();
        }
        releaseMovie();
        for (auto& [channel, chunk] : clips_)
            mix_.Mix_FreeChunk(chunk);
        clips_.clear();
        if (deviceOpen_)
            mix_.Mix_CloseAudio();
        mix_.Mix_Quit();
        mix_.SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Only the sound output uses SDL; its hints go with it.
        mix_.SDL_Quit();
    }

    void releaseMovie()
    {
        // With the device closed nothing plays, and the mixer has no channels to ask.
        if (deviceOpen_)
            mix_.Mix_HaltMusic();
        for (auto& [name, chunk] : chunks_) {
            for (int c = 0; deviceOpen_ && c < kChannels; ++c)
                if (mix_.Mix_GetChunk(c) == chunk)
                    mix_.Mix_HaltChannel(c);
            mix_.Mix_FreeChunk(chunk);
        }
        chunks_.clear();
        freeMusic();
    }

    void freeMusic()
    {
        if (music_)
            mix_.Mix_FreeMusic(music_);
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
        if (sound.streamed()) {
            if (musicName_ != c.name) {
                if (music_)
                    mix_.Mix_FreeMusic(music_);
                musicBytes_ = decoderInput(sound, true);
                music_ = mix_.Mix_LoadMUS_RW(mix_.SDL_RWFromConstMem(musicBytes_.data(), int(musicBytes_.size())), 1);
                musicName_ = music_ ? c.name : std::string();
                if (music_ && options_.onSoundDecoded)
                    options_.onSoundDecoded(DecodedSound{c.name, mix_.Mix_MusicDuration(music_), -1, true});
            }
            if (music_)
                mix_.Mix_PlayMusic(music_, plays - 1);  // from the beginning; 0 loops plays once
            return;
        }
        Mix_Chunk*& chunk = chunks_[c.name];
        if (!chunk) {
            std::vector<std::uint8_t> bytes =
                sound.format == EmbeddedSound::Mp3 ? decoderInput(sound, false) : asWav(sound);
            chunk = loadChunk(bytes);
            if (chunk && sound.format == EmbeddedSound::Mp3)
                cutToSampleCount(*chunk, sound);
            if (chunk && options_.onSoundDecoded)
                options_.onSoundDecoded(describe(c.name, *chunk));
        }
        if (chunk)
            mix_.Mix_PlayChannelTimed(-1, chunk, plays - 1, -1);
    }

    void cutToSampleCount(Mix_Chunk& chunk, const EmbeddedSound& sound)
    {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (!mix_.Mix_QuerySpec(&rate, &format, &channels) || sound.rate <= 0)
            return;
        const std::uint64_t frameBytes = std::uint64_t(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
        const std::uint64_t frames = (std::uint64_t(sound.sampleCount) * rate + sound.rate / 2) / sound.rate;
        chunk.alen = static_cast<Uint32>(std::min<std::uint64_t>(chunk.alen, frames * frameBytes));
    }

    DecodedSound describe(const std::string& name, const Mix_Chunk& chunk)
    {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        mix_.Mix_QuerySpec(&rate, &format, &channels);
        DecodedSound d{name};
        if (rate <= 0 || channels <= 0 || format != AUDIO_S16SYS)
            return d;
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk.abuf);
        const std::size_t count = chunk.alen / sizeof(std::int16_t);
        d.seconds = double(count / channels) / rate;
        constexpr int kNearSilence = 64;
        for (std::size_t i = 0; i < count; ++i)
            if (std::abs(samples[i]) > kNearSilence) {
                d.firstAudibleSeconds = double(i / channels) / rate;
                break;
            }
        return d;
    }

    // SDL_mixer leaves the source open when it cannot tell a file's format; it is closed here.
    Mix_Chunk* loadChunk(const std::vector<std::uint8_t>& bytes)
    {
        SDL_RWops* source = mix_.SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        if (!source)
            return nullptr;
        Mix_Chunk* chunk = mix_.Mix_LoadWAV_RW(source, 0);
        source->close(source);
        return chunk;
    }

    void handle(PlayClip& c)
    {
        reapFinishedClips();
        if (auto it = voices_.find(c.voice); it != voices_.end()) {
            for (auto& [channel, chunk] : clips_)
                if (channel == it->second && mix_.Mix_GetChunk(channel) == chunk)
                    mix_.Mix_HaltChannel(channel);
            reapFinishedClips();
            voices_.erase(it);
        }
        // A missing or oversized clip plays nothing, and so does one that is no
        // MPEG audio or lasts far longer than a word: the mixer would decode
        // any format it knows, whole.
        // The program's own speech is played as it made it.
        const bool spoken = c.data && isSpokenWav(*c.data);
        const std::vector<std::uint8_t> file = c.data ? *c.data : readClip(c.file);
        const std::span<const std::uint8_t> frames = spoken ? std::span(file) : clipFrames(file);
        if (frames.empty())
            return;
        std::vector<std::uint8_t> bytes;
        if (!spoken && frames[0] != 'I')  // no "ID3" in front, only a frame's 0xFF
            bytes = paddingTag();
        bytes.insert(bytes.end(), frames.begin(), frames.end());
        Mix_Chunk* chunk = loadChunk(bytes);
        if (!chunk || chunk->alen == 0) {
            if (chunk)
                mix_.Mix_FreeChunk(chunk);
            return;
        }
        int channel = mix_.Mix_PlayChannelTimed(-1, chunk, 0, -1);
        if (channel < 0) {
            mix_.Mix_FreeChunk(chunk);
            return;
        }
        clips_.emplace_back(channel, chunk);
        voices_[c.voice] = channel;
        if (options_.onClipAudible || options_.onClipEnded) {
            // Reported from the mixer itself, when the clip's first samples are mixed.
            auto* watch = new AudibleWatch{options_.onClipAudible, options_.onClipEnded, c.file};
            if (mix_.Mix_RegisterEffect(channel, &AudibleWatch::onMix, &AudibleWatch::onDone, watch) == 0)
                delete watch;
        }
    }

    void handle(StopAll&)
    {
        if (!deviceOpen_)
            return;  // nothing plays
        mix_.Mix_HaltChannel(-1);
        mix_.Mix_HaltMusic();
        reapFinishedClips();
        voices_.clear();
    }

    void reapFinishedClips()
    {
        std::erase_if(clips_, [this](const std::pair<int, Mix_Chunk*>& clip) {
            if (mix_.Mix_Playing(clip.first) && mix_.Mix_GetChunk(clip.first) == clip.second)
                return false;
            mix_.Mix_FreeChunk(clip.second);
            return true;
        });
    }

    Mixer mix_;
    std::shared_ptr<const std::map<std::string, EmbeddedSound>> firstSounds_;
    SdlSoundOptions options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Command> queue_;
    bool quit_ = false;
    bool open_ = false;        // the mixer works (or none could be had)
    bool deviceOpen_ = false;  // its device is open now
    struct DeviceFormat {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        bool operator==(const DeviceFormat&) const = default;
    } format_;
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
    void useMovieSounds(std::shared_ptr<const std::map<std::string, EmbeddedSound>>) override { }
    void startSound(const std::string&, int) override { }
    void playClip(const std::string&, const std::filesystem::path&) override { }
    void stopAll() override { }
};

}  // namespace

bool isPlayableClip(std::span<const std::uint8_t> file)
{
    return file.size() <= kLargestClipBytes && !clipFrames(file).empty();
}

std::unique_ptr<SoundOutput> makeSdlSoundOutput(SdlSoundOptions options)
{
    return std::make_unique<SdlSoundOutput>(std::move(options));
}

std::unique_ptr<SoundOutput> makeSilentSoundOutput()
{
    return std::make_unique<SilentSoundOutput>();
}

}  // namespace lex
