#pragma once
// Reads the frame chain of an MP3 file: enough to tell that every frame is
// a well-formed MPEG Layer III frame, its rate, channels and length.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "tests/support/Files.h"

namespace lextest {

struct StreamInfo {
    std::string error;  // empty when every frame parsed
    int frames = 0;
    int sampleRate = 0;
    bool allMono = true;
    bool anyMono = false;
    double seconds = 0;
};

// Walks the MP3 frame chain from the first frame to the end of the file.
inline StreamInfo readMp3(const std::filesystem::path& file)
{
    const std::vector<std::uint8_t> b = lex::fixture::fileBytes(file);
    StreamInfo info;
    std::size_t at = 0;
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
        at = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
    static const int kbpsV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kbpsV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int rates[3] = {44100, 48000, 32000};
    while (at + 4 <= b.size()) {
        if (b[at] == 'T' && b[at + 1] == 'A' && b[at + 2] == 'G' && b.size() - at == 128)
            break;  // trailing ID3v1 tag
        if (b[at] != 0xff || (b[at + 1] & 0xe0) != 0xe0) {
            info.error = "no frame sync at byte " + std::to_string(at);
            return info;
        }
        int version = (b[at + 1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        int layer = (b[at + 1] >> 1) & 3;    // 1: Layer III
        int bitrateIndex = b[at + 2] >> 4;
        int rateIndex = (b[at + 2] >> 2) & 3;
        int padding = (b[at + 2] >> 1) & 1;
        int channelMode = b[at + 3] >> 6;  // 3: single channel
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
            info.error = "bad frame header at byte " + std::to_string(at);
            return info;
        }
        int rate = rates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
        int kbps = (version == 3 ? kbpsV1 : kbpsV2)[bitrateIndex];
        int samples = version == 3 ? 1152 : 576;
        std::size_t length = samples / 8 * kbps * 1000 / rate + padding;
        if (info.frames == 0)
            info.sampleRate = rate;
        else if (rate != info.sampleRate) {
            info.error = "sample rate changes at byte " + std::to_string(at);
            return info;
        }
        info.allMono = info.allMono && channelMode == 3;
        info.anyMono = info.anyMono || channelMode == 3;
        info.frames += 1;
        info.seconds += double(samples) / rate;
        at += length;
    }
    if (info.frames == 0)
        info.error = "no frames";
    else if (at > b.size())
        info.error = "last frame cut short";
    return info;
}

}  // namespace lextest
