#pragma once
// What the player's tests play: movies the packer makes with nothing but a
// stage and the activity to run on it, and a sound output that plays nothing.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "player/SoundOutput.h"
#include "tools/packer/MoviePacker.h"

namespace lex::test {

// Activity `kind` on a `width` x `height` stage over `background`.
inline std::vector<std::uint8_t> activityMovie(const std::string& kind, int width, int height, int frames,
                                               std::uint32_t background)
{
    pack::Manifest m;
    m.name = "TEST";
    m.file = "test.swf";
    m.activity = kind;
    m.background = background;
    m.header.version = 6;
    m.header.xMaxTwips = width * 20;
    m.header.yMaxTwips = height * 20;
    m.header.frameCount = frames;
    return pack::packMovie(m);
}

inline std::filesystem::path writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    return path;
}

class SilentSound : public SoundOutput {
public:
    int stops = 0;
    void useMovieSounds(std::shared_ptr<const std::map<std::string, EmbeddedSound>>) override { }
    void startSound(const std::string&, int) override { }
    void playClip(const std::string&, const std::filesystem::path&) override { }
    void stopAll() override { ++stops; }
};

}  // namespace lex::test
