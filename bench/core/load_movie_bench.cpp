// LoadMovie from the chooser's change to the new movie's first frame drawn,
// for every entry, and how that time splits; then memory across many loads.
//
//   load_movie_bench [iterations]      timing table (median of iterations)
//   load_movie_bench --memory          peak RSS after 1 and after 20 rounds
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "game/MovieTable.h"
#include "game/Unit2.h"
#include "platform/Fonts.h"
#include "platform/ProgramFolder.h"
#include "platform/Resources.h"
#include "platform/SafeFile.h"
#include "player/MovieDecoder.h"
#include "movie/MovieFormat.h"
#include "shell/Activities.h"

using namespace lex;
using Clock = std::chrono::steady_clock;

namespace {

// Keeps the fraction: 1500 microseconds become 1.5.
double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Sorts its own copy, leaving the caller's samples in order. An even count yields the upper of the
// two middle values: of 30 samples, index 15, the 16th smallest. There must be at least one
// sample, so the iteration count must be 1 or more.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Finds the first line that starts with the field and reads the number after it; stol skips the
// padding and stops at the unit. The field must include its colon, or the number would not follow
// directly. Returns -1 when no line matches.
long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return -1;
}

// The kernel's high-water mark: it keeps the highest resident size reached even after memory is
// released, unlike the current figure.
long peakRssKb()
{
    return statusKb("VmHWM:");
}

long currentRssKb()
{
    return statusKb("VmRSS:");
}

// The painter is destroyed on return, so painting on the image has ended before the caller reads
// the clock.
void drawFirstFrame(TShockwaveFlash& player, QImage& image)
{
    QPainter painter(&image);
    player.player().render(painter, image.size());
}

}  // namespace

int main(int argc, char** argv)
{
    // The final 0 keeps a value the caller has already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    installFontSubstitutions();
    ActivityRegistry registry;
    registerActivities(registry);
    auto folder = std::filesystem::temp_directory_path() / "lexarbor-bench";
    std::filesystem::create_directories(folder);
    // Set before the player is built and the first movie loads; the step-by-step timings below use
    // the same folder.
    setProgramFolderForTesting(folder);
    TShockwaveFlash player(registry, TForm2::kShockwaveFlash1ControlData);
    QImage image(833, 665, QImage::Format_RGB32);

    if (argc > 1 && std::strcmp(argv[1], "--memory") == 0) {
        long afterOne = 0;
        std::printf("round  peak RSS (MB)  current RSS (MB)\n");
        for (int round = 1; round <= 20; ++round) {
            for (int entry = 0; entry < 16; ++entry) {
                LoadMovie(*movieForChooserEntry(entry), player);
                for (int f = 0; f < 3; ++f)
                    player.player().advance();
                drawFirstFrame(player, image);
            }
            // The first round has loaded every entry once, so a higher peak later is growth from
            // repeating the same loads.
            if (round == 1)
                afterOne = peakRssKb();
            std::printf("%5d  %13.1f  %16.1f\n", round, peakRssKb() / 1024.0, currentRssKb() / 1024.0);
        }
        std::printf("peak RSS after 1 round: %.1f MB\npeak RSS after 20 rounds: %.1f MB\n", afterOne / 1024.0,
                    peakRssKb() / 1024.0);
        // File-backed pages are the libraries and the mapped font files.
        std::printf("now: %.1f MB anonymous, %.1f MB file-backed\n", statusKb("RssAnon:") / 1024.0,
                    statusKb("RssFile:") / 1024.0);
        return 0;
    }

    int iterations = argc > 1 ? std::atoi(argv[1]) : 30;
    std::printf("entry resource  bytes    total_ms  write_ms  read_ms  inflate_ms  decode_ms  baseline_ms\n");
    for (int entry = 0; entry < 16; ++entry) {
        const MovieRow& row = *movieForChooserEntry(entry);
        auto bytes = findResource("SWF", row.resource);
        std::vector<double> total, write, read, inflate, decode, baseline;
        for (int i = 0; i < iterations; ++i) {
            // The total also covers drawing the frame, which none of the separate steps below
            // includes, so the columns need not add up to it.
            auto t0 = Clock::now();
            LoadMovie(row, player);
            drawFirstFrame(player, image);
            total.push_back(ms(Clock::now() - t0));

            // The same steps one by one.
            auto path = folder / row.file;
            // Five clock readings bracket four steps, each using the result of the one before: the
            // file is written, read back, unpacked and decoded.
            auto a = Clock::now();
            writeWholeFile(path, bytes);
            auto b = Clock::now();
            auto back = readMovieFile(path);
            auto c = Clock::now();
            auto movie = swf::readMovie(back);
            auto d = Clock::now();
            auto decoded = decodeMovie(movie);
            auto e = Clock::now();
            // Removed after the last reading, so deletion is in no column and the next round's
            // write starts without the file.
            deleteFileIfPresent(path);
            write.push_back(ms(b - a));
            read.push_back(ms(c - b));
            inflate.push_back(ms(d - c));
            decode.push_back(ms(e - d));
            // Write and read together, per iteration. Its median can differ from the sum of
            // theirs: writes of 1, 2, 9 and reads of 5, 1, 1 have medians 2 and 1, but the sums 6,
            // 3, 10 have median 6.
            baseline.push_back(ms(c - a));
        }
        std::printf("%5d %-9s %7zu  %8.3f  %8.3f  %7.3f  %10.3f  %9.3f  %11.3f\n", entry, row.resource, bytes.size(),
                    median(total), median(write), median(read), median(inflate), median(decode), median(baseline));
    }
    std::filesystem::remove_all(folder);
    return 0;
}
