#pragma once
// Where the player sends sound.  The SDL2_mixer output does all mixer work on
// a thread of its own, so neither opening the device nor decoding a clip ever
// holds up the screen.

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>
#include <string>

#include "player/MovieDecoder.h"

namespace lex {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // The sounds of the movie now playing; the previous movie's are released.
    // The output keeps a reference until the next call.
    virtual void useMovieSounds(std::shared_ptr<const std::map<std::string, EmbeddedSound>> sounds) = 0;
    // An activity with sound is starting: get the device ready in the background.
    virtual void prepare() { }
    virtual void startSound(const std::string& linkageName, int plays) = 0;
    virtual void playClip(const std::string& voice, const std::filesystem::path& file) = 0;
    // A clip made in memory (an MP3 file's bytes, or a WAV file's): played as
    // playClip plays a file, reported under `name`.
    virtual void playClipData(const std::string& /*voice*/, std::shared_ptr<const std::vector<std::uint8_t>> /*file*/,
                              const std::filesystem::path& /*name*/)
    {
    }
    virtual void stopAll() = 0;
};

// An embedded sound as the mixer holds it, ready to play.
struct DecodedSound {
    std::string name;
    double seconds = 0;
    double firstAudibleSeconds = -1;  // where the samples first rise above near-silence; -1: never or unknown
    bool streamed = false;            // music, decoded as it plays
};

struct SdlSoundOptions {
    // Called on the mixer thread when a clip's first samples reach the mixer
    // (a clip that fails to load reports nothing).  For measurements.
    std::function<void(const std::filesystem::path&)> onClipAudible;
    // Called on the mixer thread when a clip that played ends or is cut off.
    std::function<void(const std::filesystem::path&)> onClipEnded;
    // Called on the mixer thread when an embedded sound is decoded for play.
    std::function<void(const DecodedSound&)> onSoundDecoded;
};

// A word's clip is 3 to 11 KB; a file many times that is no clip.
inline constexpr std::size_t kLargestClipFileBytes = 128 * 1024;

// True when the mixer would play the bytes as a clip file: MPEG audio that
// lasts no longer than a word can.
bool isPlayableClip(std::span<const std::uint8_t> file);

// SDL2_mixer output.  Falls back to SDL's dummy driver when no device opens,
// and to silence when even that fails.
std::unique_ptr<SoundOutput> makeSdlSoundOutput(SdlSoundOptions options = {});

// Plays nothing.
std::unique_ptr<SoundOutput> makeSilentSoundOutput();

}  // namespace lex
