// lexstage: plays a movie headless, frame by frame, for tests, benchmarks
// and screenshots.
//
//   lexstage (--resource FLASHn | --file movie.swf) [--frames N] [--seed S]
//            [--script events.txt] [--snap 1,12,40] [--snap-every K]
//            [--out folder] [--log file|-] [--sound silent|sdl] [--wait-sound MS]
//            [--ratio 1|2|3|4] [--words folder --level 3..10]
//
// A script line is "<frame> <press|release|click|move> <x> <y>", in stage
// pixels; "#" starts a comment.  Events of frame F reach the movie once it
// shows frame F, before that frame's snapshot.  Frame 1 is the frame Play
// shows.  The clock the movie reads advances 1000/12 ms a frame.  Snapshots
// are drawn at the given device pixel ratio (833 x 665 pixels at 1, twice
// that at 2), as a screen of that ratio shows the player area.
// --words plays level N as the chooser does when a teacher's list for it
// lies in that folder (level3.txt ...), its clips spoken or recorded.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QThread>

#include "game/TeacherLevels.h"
#include "platform/Fonts.h"
#include "platform/ProgramFolder.h"
#include "platform/Resources.h"
#include "platform/SafeFile.h"
#include "platform/WordFolders.h"
#include "player/MoviePlayer.h"
#include "shell/Activities.h"

namespace {

// One line of the script; its frame is the key in main's multimap, so it isn't held here. x and y
// are stage pixels, turned into player coordinates only when the event is sent.
struct Event {
    std::string kind;
    double x = 0, y = 0;
};

// Writes one line for each report from the player. The player has no say in the frame number: main
// sets it before the call that may cause reports.
class Log : public lex::PlayerObserver {
public:
    explicit Log(std::ostream* out) : out_(out) { }
    std::int64_t frame = 0;
    void soundStarted(const std::string& name, int plays) override
    {
        line() << "sound " << name << " x" << plays << "\n";
    }
    void clipRequested(const std::string& voice, const std::string& path, bool opened) override
    {
        line() << "clip " << voice << " \"" << path << "\"" << (opened ? "" : " refused") << "\n";
    }
    void allSoundsStopped() override { line() << "stop all sounds\n"; }
    void hostCommand(const std::string& command, const std::string& args) override
    {
        line() << "command \"" << command << "\" \"" << args << "\"\n";
    }

private:
    // Starts a log line and hands back the stream for the caller to finish. With no log it returns
    // a stream without a buffer, which discards what is written, so the callbacks need no test of
    // their own.
    std::ostream& line()
    {
        static std::ostream nowhere(nullptr);
        if (!out_)
            return nowhere;
        return *out_ << "frame " << frame << ": ";
    }
    // Not owned; null means no log. main declares the file stream before the Log, so the stream is
    // destroyed after it.
    std::ostream* out_;
};

// The cap also fits a 32-bit long, so the options main keeps as long lose nothing when count's
// long long is stored.
constexpr long long kMostFrames = 100'000'000;  // some 96 days of play
constexpr long long kMostWaitMs = 3'600'000;

// Exits with 2, while a movie that can't be loaded gives 1. std::exit doesn't unwind main, so
// locals there are not destroyed; call this only before the temporary movie file is written.
[[noreturn]] void usage(const std::string& why)
{
    std::cerr << "lexstage: " << why << "\n"
              << "usage: lexstage (--resource FLASHn | --file movie.swf) [--frames N] [--seed S]\n"
                 "                [--script events.txt] [--snap 1,12,40] [--snap-every K] [--out folder]\n"
                 "                [--log file|-] [--sound silent|sdl] [--wait-sound MS] [--ratio 1|2|3|4]\n"
                 "                [--words folder --level 3..10]\n";
    std::exit(2);
}

// A whole number from 0 to `most`, all of `text`; anything else ends the run with the usage.
long long count(const std::string& option, const std::string& text, long long most)
{
    long long value = 0;
    // from_chars stops at the first character that doesn't fit, so "12x" gives 12 with end at the
    // x, and the comparison of end refuses it. "-5" parses and falls to the range test; a number
    // too big for long long comes back as an error.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 || value > most)
        usage(option + " needs a whole number from 0 to " + std::to_string(most) + ", not \"" + text + "\"");
    return value;
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication is made, which picks its platform then. A value already in
    // the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lex::installFontSubstitutions();

    std::string resource, file, scriptPath, outDir = ".", logPath, soundMode = "silent", wordsFolder;
    // The defaults play just the frame Play shows. Zero means off for snapEvery and waitSoundMs,
    // and no level given for level.
    long frames = 1, snapEvery = 0, waitSoundMs = 0, ratio = 1, level = 0;
    std::uint32_t seed = 1;
    std::set<long> snaps;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop doesn't read it as an option.
        // It is taken even if it starts with dashes.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--resource")
            resource = value();
        else if (a == "--file")
            file = value();
        else if (a == "--frames")
            frames = count(a, value(), kMostFrames);
        else if (a == "--seed")
            seed = static_cast<std::uint32_t>(count(a, value(), UINT32_MAX));
        else if (a == "--script")
            scriptPath = value();
        else if (a == "--out")
            outDir = value();
        else if (a == "--log")
            logPath = value();
        else if (a == "--sound")
            soundMode = value();
        else if (a == "--wait-sound")
            waitSoundMs = count(a, value(), kMostWaitMs);
        else if (a == "--ratio")
            ratio = std::max(1LL, count(a, value(), 4));
        else if (a == "--words")
            wordsFolder = value();
        else if (a == "--level")
            level = count(a, value(), 10);
        else if (a == "--snap-every")
            snapEvery = count(a, value(), kMostFrames);
        else if (a == "--snap") {
            std::string list = value();
            std::stringstream items(list);
            std::string item;
            while (std::getline(items, item, ','))
                snaps.insert(count(a, item, kMostFrames));
            // getline yields no empty item after a last comma: "1,12," gives only 1 and 12.
            // Counting an empty text here ends the run with the usage, as "1,,12" already does in
            // the loop.
            if (list.empty() || list.back() == ',')
                count(a, "", kMostFrames);
        } else
            usage("unknown option " + a);
    }
    if (!wordsFolder.empty() && (level < 3 || !resource.empty() || !file.empty()))
        usage("--words needs --level 3 to 10, and no --resource or --file");
    // The two tests are equal when both options are given or neither is, so one comparison refuses
    // both cases.
    if (wordsFolder.empty() && resource.empty() == file.empty())
        usage("give either --resource or --file");

    // Equal keys keep the order they were added in, so events of the same frame are sent in the
    // order of the script's lines.
    std::multimap<long, Event> script;
    if (!scriptPath.empty()) {
        std::ifstream in(scriptPath);
        if (!in)
            usage("cannot read " + scriptPath);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream words(line);
            long f;
            Event e;
            // All four fields are needed, even for a release. Whatever follows y is not read.
            if (!(words >> f >> e.kind >> e.x >> e.y))
                usage("bad script line: " + line);
            script.emplace(f, e);
        }
    }

    std::unique_ptr<std::ofstream> logFile;
    std::ostream* logStream = nullptr;
    if (logPath == "-")
        logStream = &std::cout;
    else if (!logPath.empty()) {
        logFile = std::make_unique<std::ofstream>(logPath);
        logStream = logFile.get();
    }
    Log log(logStream);

    lex::ActivityRegistry registry;
    lex::registerActivities(registry);
    auto sound = soundMode == "sdl" ? lex::makeSdlSoundOutput() : lex::makeSilentSoundOutput();
    lex::MoviePlayer player(registry, *sound, seed);
    const QSize area(833, 665);
    player.setArea(area);
    player.setObserver(&log);
    // Time comes from the frames played, not from a real clock, so a run doesn't depend on the
    // machine's speed. Multiplying before dividing keeps rounding from adding up: 1 frame gives 83
    // ms, 7 give 583 and 12 give exactly 1000.
    player.setClock([&player] { return player.framesPlayed() * 1000 / 12; });

    log.frame = 1;  // what Play starts belongs to the first frame
    try {
        if (!wordsFolder.empty()) {
            lex::setWordListFoldersForTesting({std::filesystem::absolute(wordsFolder)});
            lex::TeacherLookup found = lex::findTeacherList(int(level));
            if (!found.list)
                throw std::runtime_error(found.problem.empty() ? "no list for level " + std::to_string(level)
                                                               : found.problem);
            std::vector<std::string> headwords;
            for (const auto& w : found.list->words)
                headwords.push_back(w.headword);
            auto bytes = lex::teacherLevelMovie(lex::findResource("SWF", "FLASH4"), *found.list);
            auto path = lex::programFolder()
                / ("lexstage-" + std::to_string(QCoreApplication::applicationPid()) + "-level" + std::to_string(level)
                   + ".swf");
            lex::writeWholeFile(path, bytes);
            // The file must go on failure too; the rethrown exception then reaches the outer
            // handler, which prints it and returns 1.
            try {
                player.setMovie(
                    path, std::make_shared<lex::SpokenWords>(int(level), std::move(headwords), found.list->recordings));
            } catch (...) {
                lex::deleteFileIfPresent(path);
                throw;
            }
            // Gone before play() is called, so setMovie has to have read all it needs from the
            // file by the time it returns.
            lex::deleteFileIfPresent(path);
        } else if (!resource.empty()) {
            // As the game window does: out to the program's folder, in, and gone.
            auto bytes = lex::findResource("SWF", resource);
            if (bytes.empty())
                throw std::runtime_error("Resource " + resource + " not found");
            // A name of its own per run, so that runs side by side never share a file.
            auto path = lex::programFolder()
                / ("lexstage-" + std::to_string(QCoreApplication::applicationPid()) + "-" + resource + ".swf");
            lex::writeWholeFile(path, bytes);
            try {
                player.setMovie(path);
            } catch (...) {
                lex::deleteFileIfPresent(path);
                throw;
            }
            lex::deleteFileIfPresent(path);
        } else {
            // The caller's own file is opened where it lies, and never deleted.
            player.setMovie(file);
        }
        player.play();
    } catch (const std::exception& e) {
        std::cerr << "lexstage: " << e.what() << "\n";
        return 1;
    }

    // At ratio 2 the image has 1666 x 1330 pixels, but its device pixel ratio lets the painter
    // still work in 833 x 665 units. The same area therefore serves render at any ratio.
    QImage image(area * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(double(ratio));
    // Maps stage pixels to the player's area. If a stage 640 wide were shown 800 wide from left
    // 16, the scale would be 1.25 and x 100 would land at 141. The scale from the width is used
    // for y as well, so the stage must be shown undistorted.
    auto stageToArea = [&](double x, double y) {
        QRectF stage = player.stageRect(area);
        double scale = stage.width() / player.content()->stageWidth;
        return QPointF(stage.left() + x * scale, stage.top() + y * scale);
    };
    // play() has already shown frame 1, so the first round doesn't advance. With --frames 0 no
    // event is sent and no snapshot drawn.
    for (long f = 1; f <= frames; ++f) {
        log.frame = f;
        if (f > 1)
            player.advance();
        auto [first, last] = script.equal_range(f);
        for (auto it = first; it != last; ++it) {
            QPointF p = stageToArea(it->second.x, it->second.y);
            const std::string& kind = it->second.kind;
            // The pointer moves to the spot before the button goes down. A click passes this test
            // and the next, so its press and release fall in the same frame.
            if (kind == "press" || kind == "click") {
                player.mouseMove(p);
                player.mousePress(p);
            }
            if (kind == "release" || kind == "click")
                player.mouseRelease(p);
            if (kind == "move")
                player.mouseMove(p);
        }
        // A frame matched by both options is drawn once. Testing snapEvery first keeps the
        // remainder from dividing by zero.
        if (snaps.count(f) || (snapEvery > 0 && f % snapEvery == 0)) {
            QPainter painter(&image);
            player.render(painter, area);
            // Painting has to end before the image is saved.
            painter.end();
            char name[64];
            // Padding to five digits makes frame 12 "frame00012.png", so names sort by frame up to
            // 99999. The largest frame allowed has nine digits and still fits the buffer.
            std::snprintf(name, sizeof name, "/frame%05ld.png", f);
            if (!image.save(QString::fromStdString(outDir + name)))
                std::cerr << "lexstage: cannot write " << outDir << name << "\n";
        }
    }
    // The loop runs frames without any pause between them, so sounds may still be playing when it
    // ends. This holds the process, and with it the sound output, for the time asked.
    if (waitSoundMs > 0)
        QThread::msleep(static_cast<unsigned long>(waitSoundMs));
    return 0;
}
