#pragma once
// Decodes the records of a movie that the player understands; skips the rest.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <QImage>
#include <QRectF>

#include "player/Activity.h"
#include "player/MovieFormat.h"

namespace lex {

struct EmbeddedSound {
    enum Format { Pcm = 3, Mp3 = 2 };
    Format format = Mp3;
    int rate = 22050;
    int channels = 1;
    std::uint32_t sampleCount = 0;   // per channel: what plays, after the seek samples
    int seekSamples = 0;             // MP3: the decoder's output skipped at the start (the encoder's delay)
    std::vector<std::uint8_t> data;  // MP3 frames, or 16-bit little-endian PCM (ADPCM decoded on reading)
    double seconds() const { return rate > 0 ? double(sampleCount) / rate : 0; }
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

// Throws MovieError when a record it needs is malformed or a bitmap does not decode.
DecodedMovie decodeMovie(const swf::Movie& movie);

}  // namespace lex
