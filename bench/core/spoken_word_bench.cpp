// What the student waits for on a teacher's level: from the click that shows
// a word screen to the first mixed sample of that word's clip, against the
// floor of the same click on level 2, whose clips are files beside the
// program, measured in the same run.  The teacher's list has 300 words and
// no recordings, so every clip is spoken by the program; the memory the
// spoken words hold comes last.  SDL_AUDIODRIVER=dummy mixes in real time.
//
//   spoken_word_bench <program folder, with sounds/> [words read]
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>

#include "game/TeacherLevels.h"
#include "platform/Fonts.h"
#include "platform/Resources.h"
#include "platform/WordFolders.h"
#include "player/MoviePlayer.h"
#include "player/SpokenWords.h"
#include "shell/Activities.h"

using namespace lex;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

long rssKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

struct Heard {
    std::mutex mutex;
    std::condition_variable changed;
    Clock::time_point at;
    bool heard = false;
};

// The 165 headwords of levels 1 and 2, and 135 phrases made of them: 300 words.
std::string teachersList()
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (const char* table : {"/assets/words/level1.tsv", "/assets/words/level2.tsv"}) {
        std::ifstream in(std::string(LEX_SOURCE_DIR) + table);
        std::string line;
        while (std::getline(in, line))
            if (auto tab = line.find('\t'); tab != std::string::npos)
                rows.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    const std::size_t built = rows.size();
    for (std::size_t i = 0; rows.size() < 300; ++i)
        rows.emplace_back("the " + rows[i % built].first, rows[i % built].second + "(短语)");
    std::string out;
    for (const auto& [headword, gloss] : rows)
        out += headword + "\t" + gloss + "\n";
    return out;
}

struct Run {
    std::vector<double> ms;  // the first word's, then each next word's
};

Run measure(MoviePlayer& player, Heard& heard, int words)
{
    const QRectF stage = player.stageRect(QSize(833, 665));
    const double scale = stage.width() / 720;
    auto click = [&](double x, double y) {
        const QPointF p(stage.left() + x * scale, stage.top() + y * scale);
        std::unique_lock lock(heard.mutex);
        heard.heard = false;
        lock.unlock();
        const Clock::time_point clicked = Clock::now();
        player.mousePress(p);
        player.mouseRelease(p);
        lock.lock();
        if (!heard.changed.wait_for(lock, std::chrono::seconds(10), [&] { return heard.heard; })) {
            std::fprintf(stderr, "a clip never reached the mixer\n");
            std::exit(1);
        }
        return std::chrono::duration<double, std::milli>(heard.at - clicked).count();
    };
    player.play();
    player.advance();  // the opening frame gives way to the menu
    Run run;
    run.ms.push_back(click(280, 404));  // 初识词汇: word 0, at once
    for (int i = 1; i < words; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // the student reads the word
        run.ms.push_back(click(404.95, 384));                          // 下一个
    }
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    const fs::path program = argc > 1 ? fs::absolute(argv[1]) : fs::absolute("bin");
    const int words = argc > 2 ? std::max(2, std::atoi(argv[2])) : 12;
    if (!fs::exists(program / "sounds/book1/2/subway.mp3")) {
        std::fprintf(stderr, "no level 2 clips under %s/sounds\n", program.string().c_str());
        return 1;
    }
    installFontSubstitutions();
    ActivityRegistry registry;
    registerActivities(registry);
    Heard heard;
    SdlSoundOptions options;
    options.onClipAudible = [&](const fs::path&) {
        std::lock_guard lock(heard.mutex);
        heard.at = Clock::now();
        heard.heard = true;
        heard.changed.notify_all();
    };
    auto sound = makeSdlSoundOutput(options);
    sound->prepare();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the device is open before the first click
    MoviePlayer player(registry, *sound, 1);
    player.setArea(QSize(833, 665));

    // The floor: level 2, its clips files beside the program.
    const auto level2 = findResource("SWF", "FLASH4");
    player.setMovieData(std::vector<std::uint8_t>(level2.begin(), level2.end()), program);
    const Run floor = measure(player, heard, words);
    const long level2Kb = rssKb();

    // A teacher's level 3 of 300 words, every clip spoken by the program.
    const fs::path folder = fs::temp_directory_path() / ("lexarbor-spoken-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms(0755));
    std::ofstream(folder / "level3.txt", std::ios::binary) << teachersList();
    setWordListFoldersForTesting({folder});
    const TeacherLookup found = findTeacherList(3);
    if (!found.list) {
        std::fprintf(stderr, "the list was refused: %s\n", found.problem.c_str());
        return 1;
    }
    std::vector<std::string> headwords;
    for (const TeacherWord& w : found.list->words)
        headwords.push_back(w.headword);
    auto spoken = std::make_shared<SpokenWords>(3, std::move(headwords), nullptr);
    player.setMovieData(teacherLevelMovie(level2, *found.list), program, spoken);
    const Run teacher = measure(player, heard, words);
    const auto madeFrom = Clock::now();
    spoken->waitMade(int(found.list->words.size()) - 1);
    const double allMadeS = std::chrono::duration<double>(Clock::now() - madeFrom).count();
    const long teacherKb = rssKb();
    fs::remove_all(folder);

    std::vector<double> floorNext(floor.ms.begin() + 1, floor.ms.end());
    std::vector<double> teacherNext(teacher.ms.begin() + 1, teacher.ms.end());
    std::printf("click to first mixed sample (ms)          first word  next words: median   max\n");
    std::printf("level 2, clips from files (floor)           %8.1f              %8.1f %6.1f\n", floor.ms[0],
                median(floorNext), *std::max_element(floorNext.begin(), floorNext.end()));
    std::printf("teacher's level 3, 300 words, all spoken    %8.1f              %8.1f %6.1f\n", teacher.ms[0],
                median(teacherNext), *std::max_element(teacherNext.begin(), teacherNext.end()));
    std::printf("ratio to the floor: first word %.2f, next words (median) %.2f\n", teacher.ms[0] / floor.ms[0],
                median(teacherNext) / median(floorNext));
    std::printf("all 300 clips made %.1f s after the last click; they hold %.1f MB\n", allMadeS,
                double(spoken->keptBytes()) / (1 << 20));
    std::printf("resident memory: level 2 %.1f MB, the 300-word level with every clip made %.1f MB (%+.1f MB)\n",
                level2Kb / 1024.0, teacherKb / 1024.0, (teacherKb - level2Kb) / 1024.0);
    return 0;
}
