// From a click to the pronunciation clip's first samples reaching the mixer:
// the activity asks the player for a clip, the mixer thread loads it and the
// mixer reports when it first mixes it.  SDL_AUDIODRIVER=dummy runs the
// mixer in real time without a sound card.
//
//   clip_latency_bench [clip.mp3] [repetitions] [asleep]
//
// With "asleep" each click comes once the output has closed its device
// (all quiet), so each clip waits for it to open again.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "player/SoundOutput.h"

using Clock = std::chrono::steady_clock;

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::path clip = argc > 1 ? argv[1] : "sounds/book1/1/calm down.mp3";
    int repetitions = argc > 2 ? std::atoi(argv[2]) : 30;
    const bool asleep = argc > 3 && std::string_view(argv[3]) == "asleep";
    if (!std::filesystem::exists(clip)) {
        std::fprintf(stderr, "no clip at %s\n", clip.string().c_str());
        return 1;
    }
    std::mutex mutex;
    std::condition_variable heard;
    Clock::time_point heardAt;
    bool done = false;
    lex::SdlSoundOptions options;
    options.onClipAudible = [&](const std::filesystem::path&) {
        std::lock_guard lock(mutex);
        heardAt = Clock::now();
        done = true;
        heard.notify_one();
    };
    auto output = lex::makeSdlSoundOutput(options);
    output->prepare();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the device is open before the first click
    std::vector<double> latencies;
    for (int i = 0; i < repetitions; ++i) {
        std::unique_lock lock(mutex);
        done = false;
        auto clicked = Clock::now();
        lock.unlock();
        output->playClip("sound", clip);
        lock.lock();
        if (!heard.wait_for(lock, std::chrono::seconds(5), [&] { return done; })) {
            std::fprintf(stderr, "clip never reached the mixer\n");
            return 1;
        }
        latencies.push_back(std::chrono::duration<double, std::milli>(heardAt - clicked).count());
        lock.unlock();
        // Clicks at odd moments of the mixer's period; asleep, past the clip and the quiet after it.
        std::this_thread::sleep_for(std::chrono::milliseconds(asleep ? 4137 : 137));
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("click to first mixed sample over %d clicks: median %.1f ms, 90th percentile %.1f ms, max %.1f ms\n",
                repetitions, latencies[latencies.size() / 2], latencies[latencies.size() * 9 / 10], latencies.back());
    return 0;
}
