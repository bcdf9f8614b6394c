#pragma once
// A movie's content as the player shows it and hands it to the movie's activity.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

namespace lex {

// Everything a movie carries, decoded.
struct MovieContent {
    int version = 0;
    int stageWidth = 0;   // pixels
    int stageHeight = 0;  // pixels
    int frameCount = 1;
    double frameRate = 12;
    QColor background = Qt::white;
    std::string activityKind;                 // empty for a still picture movie
    std::map<std::string, std::string> data;  // data records by export name (UTF-8 bytes)
    std::map<std::string, QImage> bitmaps;    // exported bitmaps by linkage name
    // A hash of each exported bitmap's record: equal stamps, equal pixels,
    // so instances can share what they draw from them without comparing pixels.
    std::map<std::string, std::uint64_t> bitmapStamps;
    std::vector<std::string> soundNames;  // exported sounds by linkage name
};

}  // namespace lex
