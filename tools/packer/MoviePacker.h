#pragma once
// Builds a movie file from a manifest (see assets/movies/README.md).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "movie/MovieFormat.h"

namespace lex::pack {

struct Manifest {
    std::string name;  // resource name, FLASHn
    std::string file;  // book3aN.swf
    swf::Header header;
    std::uint32_t background = 0xffffff;
    std::filesystem::path picture;
    std::string activity;
    struct Entry {
        std::string name;
        std::filesystem::path path;
    };
    std::vector<Entry> data, bitmaps, sounds;
    std::vector<std::filesystem::path> inputs() const;
};

// Throws std::runtime_error with the manifest's line on a bad line.
Manifest readManifest(const std::filesystem::path& path);

// The records of a still picture movie: background, the JPEG, a shape with a
// clipped bitmap fill of the picture's size, placed at the top left, a stop.
std::vector<swf::Tag> pictureRecords(std::uint32_t background, const std::vector<std::uint8_t>& jpeg);

std::vector<std::uint8_t> packMovie(const Manifest& manifest);

std::vector<std::uint8_t> readFile(const std::filesystem::path& path);

}  // namespace lex::pack
