#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "game/MovieTable.h"
#include "game/Unit2.h"
#include "movie/MovieError.h"
#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "platform/ProgramFolder.h"
#include "platform/Resources.h"
#include "platform/SafeFile.h"
#include "tests/game/LoadMovieFixture.h"
#include "tests/support/Files.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

using LoadMovieTest = fixture::LoadMovieFixture;

// Files grow no larger than `bytes` while it lives; the write past the limit
// comes back short, as on a full disk, instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, because its default action ends the process.
    // Both settings hold for the whole process, so keep the object's life short.
    explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        struct rlimit small = saved_;
        // Only the soft limit is lowered. The hard limit stays, since a process without privileges
        // could not raise it again afterwards.
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // Undoes the steps in reverse: the old limit is back before the signal regains its handler.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    struct rlimit saved_ { };
    void (*handler_)(int);
};

}  // namespace

TEST_F(LoadMovieTest, EveryEntryLoadsItsMovieAndLeavesNoFileBehind)
{
    // Stage widths by chooser entry. File numbers run two ahead of the entries: entry 0 is
    // book3a2.swf and entry 15 is book3a17.swf.
    const int stageWidths[16] = {720, 550, 720, 640, 640, 640, 640, 640, 800, 800, 800, 800, 800, 800, 800, 800};
    for (int entry = 0; entry < 16; ++entry) {
        const MovieRow* row = movieForChooserEntry(entry);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(std::string(row->file), "book3a" + std::to_string(entry + 2) + ".swf");
        LoadMovie(*row, *player);
        EXPECT_EQ(player->player().content()->stageWidth, stageWidths[entry]) << entry;
        EXPECT_TRUE(leftovers().empty()) << entry;
    }
    // No selection, and the two entries at the end of the list that have no movie.
    for (int entry : {-1, 16, 17})
        EXPECT_EQ(movieForChooserEntry(entry), nullptr);
}

TEST_F(LoadMovieTest, AStaleFileIsOverwrittenThenRemoved)
{
    // Entry 1 writes to this same name.
    std::ofstream(folder / "book3a3.swf") << "stale";
    LoadMovie(*movieForChooserEntry(1), *player);
    EXPECT_EQ(player->player().content()->activityKind, "level1game");
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(LoadMovieTest, APlantedLinkIsNeverWrittenThrough)
{
    const struct {
        const char* kind;
        void (*plant)(const fs::path& target, const fs::path& link);
    } links[] = {
        {"symbolic", [](const fs::path& t, const fs::path& l) { fs::create_symlink(t, l); }},
        {"hard", [](const fs::path& t, const fs::path& l) { fs::create_hard_link(t, l); }},
    };
    for (const auto& link : links) {
        fs::path victim = folder / "victim.txt";
        std::ofstream(victim) << "keep me";
        link.plant(victim, folder / "book3a3.swf");
        EXPECT_EQ(loadOutcome(1), "loaded") << link.kind;
        EXPECT_TRUE(fixture::fileText(victim) == "keep me") << link.kind;
        // The link itself is gone while its target stays with its text unchanged.
        EXPECT_EQ(leftovers(), std::vector<std::string>{"victim.txt"}) << link.kind;
        EXPECT_EQ(player->player().content()->activityKind, "level1game") << link.kind;
        fs::remove(victim);
    }
}

// Something that is not a file stands at the path: refused at once, with the
// system's reason, and left where it is.
TEST_F(LoadMovieTest, WhatIsNotAFileIsRefusedWithoutWaiting)
{
    const struct {
        const char* kind;
        // Returns nothing because ASSERT_EQ, used in the FIFO's lambda, needs a function that
        // returns void.
        void (*plant)(const fs::path& at);
    } planted[] = {
        {"FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
        {"folder", [](const fs::path& at) { fs::create_directory(at); }},
    };
    const fs::path path = folder / "book3a3.swf";
    for (const auto& thing : planted) {
        // Puts the introduction back for either kind, so that its width of 801 below shows that
        // the refused load changed nothing.
        LoadMovie(introductionMovie(), *player);
        thing.plant(path);
        // Opening a FIFO for writing can block until a reader appears, so the load runs on a
        // thread of its own and this one keeps the time. The player is not touched here until the
        // load has finished.
        auto outcome = std::async(std::launch::async, [&] { return loadOutcome(1); });
        if (outcome.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            // Stuck opening the FIFO for a reader: be that reader, so that the test can end.
            int fd = ::open(path.c_str(), O_RDONLY);
            char buffer[65536];
            // Reads until the writer closes its end, which lets the blocked load run to its
            // finish.
            while (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0) { }
            ::close(fd);
            outcome.wait();
            ADD_FAILURE() << "LoadMovie blocked on a " << thing.kind;
        }
        // "File exists" is the system's text for EEXIST, the error of a creation that accepts
        // nothing already standing at the path.
        EXPECT_EQ(outcome.get(), "Cannot create file \"" + path.string() + "\". File exists") << thing.kind;
        EXPECT_EQ(player->player().content()->stageWidth, 801) << thing.kind;
        EXPECT_EQ(leftovers(), std::vector<std::string>{"book3a3.swf"}) << thing.kind;
        fs::remove(path);
    }
}

// FLASH3 (about 0.8 MB) stops partway; what it wrote must not stay behind.
TEST_F(LoadMovieTest, AWriteThatStopsShortLeavesNoFile)
{
    LoadMovie(introductionMovie(), *player);
    {
        // Lies between the two movies' sizes, so under the same limit entry 1 fails and entry 0
        // still loads.
        FileSizeLimit limit(200000);
        EXPECT_EQ(loadOutcome(1), "Stream write error");
        EXPECT_TRUE(leftovers().empty());
        EXPECT_EQ(player->player().content()->stageWidth, 801);
        EXPECT_EQ(loadOutcome(0), "loaded");  // 31,463 bytes
    }
    EXPECT_EQ(player->player().content()->stageWidth, 720);
    EXPECT_TRUE(leftovers().empty());
}

// A real full disk: a 400 KiB file system of its own, in a user namespace
// (skipped where the machine allows none).  Once FLASH3 has failed, FLASH2
// must still fit.
TEST_F(LoadMovieTest, AFullDiskHasItsSpaceBackForTheNextMovie)
{
    // Fetched before the fork, so the child has the bytes at hand and only has to write them.
    auto big = findResource("swf", "flash3");
    auto small = findResource("swf", "flash2");
    ASSERT_FALSE(big.empty() || small.empty());
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    // Read before the child enters its user namespace, where the ids are not the real ones until
    // the maps are written.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    // The namespaces belong to the child alone, and the mount vanishes with it. A forked child
    // also has a single thread, which unshare requires for a new user namespace.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writes the text in a single call, because the kernel accepts only one write to an id
        // map.
        auto put = [](const char* file, const std::string& text) {
            int fd = ::open(file, O_WRONLY);
            bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
            ::close(fd);
            return ok;
        };
        // The order matters: without privileges, gid_map can be written only after setgroups is
        // denied. The maps make the caller id 0 inside, which allows the mounts, and making the
        // tree private keeps the new mount from spreading outside. If any step fails, 77 tells the
        // parent to skip.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !put("/proc/self/setgroups", "deny")
            || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n")
            || !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n")
            || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("lexfull", disk.c_str(), "tmpfs", 0, "size=400k") != 0)
            ::_exit(77);
        // Becomes the exit status; the first failure found is the one kept.
        int result = 0;
        try {
            writeWholeFile(disk / "book3a3.swf", big);
            result = 1;
        } catch (const LexError& e) {
            // The failed write must raise the right message and also have removed its partial
            // file.
            if (std::string(e.what()) != "Stream write error" || fs::exists(disk / "book3a3.swf"))
                result = 2;
        }
        try {
            // About 31 KB, which fits into the 400 KiB only if the first file's space was given
            // back.
            writeWholeFile(disk / "book3a2.swf", small);
            if (fs::file_size(disk / "book3a2.swf") != small.size() && !result)
                result = 3;
        } catch (const LexError&) {
            result = result ? result : 4;
        }
        ::_exit(result);
    }
    int status = 0;
    // The child's checks cannot reach the test framework in this process, so its exit status
    // carries the result.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no user namespace with a file system of its own here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: FLASH3 fit; 2: its failure left a file or said otherwise; "
                                         "3, 4: FLASH2 did not fit afterwards";
}

TEST_F(LoadMovieTest, AMissingResourceIsNamedInLowerCase)
{
    // The row names the resource in capitals, while the message gives it in lower case.
    MovieRow ghost{"FLASH99", "book3a99.swf"};
    try {
        LoadMovie(ghost, *player);
        FAIL();
    } catch (const LexError& e) {
        EXPECT_STREQ(e.what(), "Resource flash99 not found");
    }
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(LoadMovieTest, AFolderThatCannotTakeTheFileKeepsThePreviousMovie)
{
    LoadMovie(introductionMovie(), *player);
    fs::path gone = folder / "no-such-folder";
    setProgramFolderForTesting(gone);
    try {
        LoadMovie(*movieForChooserEntry(1), *player);
        FAIL();
    } catch (const LexError& e) {
        std::string expected =
            "Cannot create file \"" + (gone / "book3a3.swf").string() + "\". No such file or directory";
        EXPECT_EQ(e.what(), expected);
    }
    EXPECT_EQ(player->player().content()->stageWidth, 801);
}

// The player refuses the movie after the file was written: the file goes all the same.
TEST_F(LoadMovieTest, AMovieThePlayerRefusesLeavesNoFile)
{
    ActivityRegistry none;  // knows no activity, so every activity movie is refused
    TShockwaveFlash refusing(none, TForm2::kShockwaveFlash1ControlData);
    // Fails in the player rather than in the file write, hence MovieError and not one of the
    // messages above.
    EXPECT_THROW(LoadMovie(*movieForChooserEntry(0), refusing), MovieError);
    EXPECT_TRUE(leftovers().empty());
}

// What a killed run left goes at the next start: the 17 movie files, nothing
// else, and no folder standing at a movie file's name.
TEST_F(LoadMovieTest, TheMovieFilesAKilledRunLeftAreRemovedAndNothingElse)
{
    for (const MovieRow& row : movieTable())
        std::ofstream(folder / row.file) << "left by a killed run";
    // Names close to the table's: a number one past the last file, and a suffix added to a
    // movie-like name.
    for (const char* other : {"notes.txt", "book3a18.swf", "book3a1.swf.bak"})
        std::ofstream(folder / other) << "the student's";
    // Replaces one of the planted files with a folder of the same name, which must survive the
    // removal.
    fs::remove(folder / "book3a5.swf");
    fs::create_directory(folder / "book3a5.swf");
    removeLeftMovieFiles();
    std::vector<std::string> left = leftovers();
    // Directory order is unspecified. Sorted by character, the dot in book3a1.swf.bak comes before
    // the 8 in book3a18.swf.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"book3a1.swf.bak", "book3a18.swf", "book3a5.swf", "notes.txt"}));
}

// While another copy of the program holds the folder (from its write to its
// removal) a load waits, and then goes ahead.  Its own file is its own.
TEST_F(LoadMovieTest, ALoadWaitsWhileAnotherCopyHoldsTheFolder)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        {
            FolderLock hold(folder, std::chrono::seconds(5));
            std::ofstream(folder / "book3a2.swf") << "the other copy's movie";
            [[maybe_unused]] auto n = ::write(ready[1], "x", 1);
            ::usleep(300 * 1000);
            fs::remove(folder / "book3a2.swf");
            std::ofstream(folder / "released");
        }
        ::_exit(0);
    }
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(loadOutcome(0), "loaded");
    EXPECT_TRUE(fs::exists(folder / "released")) << "the load did not wait for the other copy";
    int status = 0;
    ::waitpid(other, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    fs::remove(folder / "released");
    EXPECT_TRUE(leftovers().empty());
}

// A copy stopped or hung while it holds the folder: a load waits a while,
// then fails with a message that says why, and the player keeps its movie;
// the start-up clean-up leaves what is left for a later start.
TEST_F(LoadMovieTest, AnotherCopyThatKeepsTheFolderHoldsNoLoadForEver)
{
    ASSERT_EQ(loadOutcome(0), "loaded");
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        FolderLock hold(folder, std::chrono::seconds(5));
        [[maybe_unused]] auto n = ::write(ready[1], "x", 1);
        char byte;
        n = ::read(release[0], &byte, 1);  // until the test is done
        ::_exit(0);
    }
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    const std::filesystem::path left = folder / "book3a9.swf";
    std::ofstream(left) << "left by a killed run";
    removeLeftMovieFiles();
    EXPECT_TRUE(fs::exists(left)) << "the clean-up went ahead in a folder another copy holds";
    fs::remove(left);
    const std::string outcome = loadOutcome(1);
    EXPECT_EQ(outcome,
              "另一个 Lexarbor 正在使用文件夹“" + folder.string()
                  + "”，现在打不开。请关掉另一个 Lexarbor，或稍后再试一次。");
    EXPECT_EQ(player->player().content()->activityKind, "acquaintance") << "the player let go of its movie";
    EXPECT_TRUE(leftovers().empty());
    [[maybe_unused]] auto n = ::write(release[1], "x", 1);
    int status = 0;
    ::waitpid(other, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
    EXPECT_EQ(loadOutcome(1), "loaded") << "once the other copy lets go";
}
