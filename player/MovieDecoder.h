#pragma once
// Decodes the records of a movie that the player understands; skips the rest.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <QImage>
#include <QRectF>

#include "toolkit/MovieContent.h"
#include "movie/MovieFormat.h"

namespace lex {

// The rate sounds are mixed at, in stereo.  Every sound in the program's
// movies and every pronunciation clip is recorded at 22,050 Hz or below, so
// mixing at this rate loses nothing and spares the mixer resampling them up
// (the background music alone cost a point of CPU that way); the sound
// system takes the mix on to the device's own rate.
constexpr int kMixerRate = 22050;

struct EmbeddedSound {
    enum Format { Pcm = 3, Mp3 = 2 };
    Format format = Mp3;
    int rate = 22050;
    int channels = 1;
    std::uint32_t sampleCount = 0;   // per channel: what plays, after the seek samples
    int seekSamples = 0;             // MP3: the decoder's output skipped at the start (the encoder's delay)
    std::vector<std::uint8_t> data;  // MP3 frames, or 16-bit little-endian PCM (ADPCM decoded on reading)
    double seconds() const { return rate > 0 ? double(sampleCount) / rate : 0; }
    // Long MP3 sounds (music) are decoded as they play; the rest are decoded whole.
    bool streamed() const { return format == Mp3 && seconds() > kStreamAboveSeconds; }
    static constexpr double kStreamAboveSeconds = 10.0;
};

// A bitmap placed on the stage through a shape with a bitmap fill.
struct PlacedPicture {
    int depth = 0;
    QImage image;
    QRectF target;  // stage pixels
};

struct DecodedMovie {
    MovieContent content;
    std::vector<PlacedPicture> pictures;  // by depth, lowest first
    bool stopsOnFirstFrame = false;
    std::map<std::string, EmbeddedSound> sounds;  // by linkage name
};

// What one movie may cost once decoded.  Every picture and sound is weighed
// from its record's header before anything is decoded, so a movie over the
// budget is refused without allocating it.
inline constexpr std::int64_t kMostPicturePixels = std::int64_t(1) << 22;  // 2048 x 2048
inline constexpr std::int64_t kMostDecodedBytes = std::int64_t(64) << 20;  // pictures, sounds, data
// A stage side outside this range (pixels) cannot be scaled into the player area sensibly.
inline constexpr int kLeastStageSide = 18;
inline constexpr int kMostStageSide = 2880;

// Throws MovieError when a record it needs is malformed, a bitmap does not
// decode, the stage is out of range or the movie passes the budget.
DecodedMovie decodeMovie(const swf::Movie& movie);

// What the movie's pictures, sounds and data records take once decoded, in
// bytes, from their headers; throws MovieError when a picture is too large.
std::int64_t decodedBytes(const swf::Movie& movie);

}  // namespace lex
