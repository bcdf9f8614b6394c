// What an outsized pronunciation clip costs: a file made of one real clip
// repeated to the given size is asked for on one voice, then a real clip on
// the same voice replaces it.  Prints how long the real clip took to be
// heard and the process's resident memory before, after the outsized clip
// and after its replacement.  SDL_AUDIODRIVER=dummy mixes without a card.
//
//   clip_memory_bench <real clip.mp3> [outsized MB, default 50]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "player/SoundOutput.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
long residentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}
}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc < 2 || !fs::exists(argv[1])) {
        std::fprintf(stderr, "usage: clip_memory_bench <real clip.mp3> [outsized MB]\n");
        return 2;
    }
    const fs::path real = argv[1];
    const long megabytes = argc > 2 ? std::atol(argv[2]) : 50;
    const std::string word = lex::fixture::fileText(real);
    const fs::path huge = fs::temp_directory_path() / ("clip-memory-" + std::to_string(::getpid()) + ".mp3");
    {
        std::ofstream out(huge, std::ios::binary);
        for (long written = 0; written < megabytes * 1024 * 1024; written += long(word.size()))
            out << word;
    }

    std::atomic<bool> realHeard{false};
    lex::SdlSoundOptions options;
    options.onClipAudible = [&](const fs::path& p) {
        if (p == real)
            realHeard = true;
    };
    auto output = lex::makeSdlSoundOutput(options);
    output->prepare();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the device is open
    const long before = residentKb();
    const auto asked = Clock::now();
    output->playClip("word", huge);
    output->playClip("word", real);
    while (!realHeard && Clock::now() - asked < std::chrono::minutes(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const double seconds = std::chrono::duration<double>(Clock::now() - asked).count();
    const long withHuge = residentKb();
    output->playClip("word", real);  // replaces whatever still plays on the voice
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long replaced = residentKb();
    fs::remove(huge);
    std::printf("outsized clip %ld MB: real clip heard after %.3f s\n", megabytes, seconds);
    std::printf("resident: %ld kB before, %ld kB with the outsized clip asked for, %ld kB once replaced\n", before,
                withHuge, replaced);
    return realHeard ? 0 : 1;
}
