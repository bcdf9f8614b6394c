// Where the movie files go and the clips are found from: the program file's
// own folder, or a private folder of the user's that sees the installed sounds.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ProgramFolder.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

// Gives each test a small installation of its own under the temporary folder: program, installed
// sounds, and the runtime, cache and home folders. The tests pass these paths in ProgramPlaces, so
// the chooser is pointed at them and not at the user's own.
class ProgramFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's trees.
        root = fs::temp_directory_path() / ("lexfolder-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(root);
        for (const char* dir : {"usr/bin", "usr/share/lexarbor/sounds/book1/1", "run", "cache", "home"})
            fs::create_directories(root / dir);
        // The clip's text tells where it came from: "installed" here, "beside" next to the
        // program. Reading it through the chosen folder shows which sounds that folder leads to.
        std::ofstream(root / "usr/share/lexarbor/sounds/book1/1/survey.mp3") << "installed";
        // Mode 0700 makes the runtime folder private. One that others can enter is passed over, as
        // the first test shows.
        fs::permissions(root / "run", fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(root); }

    ProgramPlaces installedPlaces() const
    {
        ProgramPlaces places;
        places.programFileFolder = root / "usr/bin";
        // The path goes through `..`, so a test that expects the resolved target of the link has
        // to compare with the canonical path.
        places.installedSounds = root / "usr/bin/../share/lexarbor/sounds";
        places.runtimeDir = (root / "run").string();
        places.cacheHome = (root / "cache").string();
        places.home = (root / "home").string();
        return places;
    }
    void putSoundsBesideTheProgram() const
    {
        fs::create_directories(root / "usr/bin/sounds/book1/1");
        std::ofstream(root / "usr/bin/sounds/book1/1/survey.mp3") << "beside";
    }
    static std::string clipSeenFrom(const fs::path& folder)
    {
        // Opens the clip through the folder's sounds, following a link if there is one. A missing
        // clip or a dangling link gives "", which the tables use for no sounds.
        std::ifstream in(folder / "sounds/book1/1/survey.mp3");
        std::string text;
        std::getline(in, text);
        return text;
    }
    static unsigned mode(const fs::path& path)
    {
        struct stat info { };
        // lstat looks at the entry itself, so a link in the folder's place would show its own mode
        // and not its target's. A path that does not exist gives 0, which cannot equal the
        // expected 0700.
        return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    fs::path root;
};

}  // namespace

TEST_F(ProgramFolderTest, TheProgramsOwnFolderWhenWritableWithItsSoundsBesideOtherwiseAPrivateOne)
{
    enum Sounds { None, Beside, Installed };
    enum Runtime { Private, OpenToOthers, Unset };
    const struct Case {
        const char* layout;
        Sounds sounds;
        bool writable;
        Runtime runtime;
        bool cache, home;
        const char* folder;  // relative to the test's root; nullptr: none
        const char* clip;    // what the folder's sounds/ shows, "" for none
    } cases[] = {
        {"build tree", Beside, true, Private, true, true, "usr/bin", "beside"},
        {"build tree without clips", None, true, Private, true, true, "usr/bin", ""},
        {"system install", Installed, false, Private, true, true, "run/lexarbor", "installed"},
        {"install the user can write to", Installed, true, Private, true, true, "run/lexarbor", "installed"},
        {"read-only folder with its sounds", Beside, false, Private, true, true, "run/lexarbor", "beside"},
        {"no runtime folder", Installed, false, Unset, true, true, "cache/lexarbor", "installed"},
        {"runtime folder open to others", Installed, false, OpenToOthers, true, true, "cache/lexarbor", "installed"},
        {"only a home", Installed, false, Unset, false, true, "home/.cache/lexarbor", "installed"},
        {"nowhere private", Installed, false, Unset, false, false, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Every row starts from a fresh tree. googletest has already called SetUp once before the
        // loop, and its own TearDown clears the last row's tree.
        TearDown();
        SetUp();
        ProgramPlaces places = installedPlaces();
        if (c.sounds == Beside)
            putSoundsBesideTheProgram();
        // Takes the installed sounds away, so installedSounds names a folder that does not exist.
        if (c.sounds == None)
            fs::remove_all(root / "usr/share");
        // Whether the program's folder can be written to is told by this flag and not by real
        // permissions, so the rows mean the same when root runs them.
        places.programFileFolderWritable = c.writable;
        if (c.runtime == Unset)
            places.runtimeDir.clear();
        // The mode becomes 0705: others may list and enter the runtime folder, and the choice has
        // to move on to the cache.
        if (c.runtime == OpenToOthers)
            fs::permissions(root / "run", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        // An empty path stands for a variable that is not set. Without a cache folder the choice
        // goes to .cache in the home folder.
        if (!c.cache)
            places.cacheHome.clear();
        if (!c.home)
            places.home.clear();

        const ProgramFolderChoice choice = chooseProgramFolder(places);
        const fs::path& folder = choice.folder;
        EXPECT_EQ(folder, c.folder ? root / c.folder : fs::path()) << c.layout;
        // A problem is reported exactly when no folder is chosen.
        EXPECT_EQ(choice.problem.empty(), c.folder != nullptr) << c.layout;
        EXPECT_EQ(clipSeenFrom(folder), c.clip) << c.layout;
        if (!c.folder) {
            EXPECT_FALSE(fs::exists(root / "run/lexarbor")) << c.layout;
        } else if (folder != places.programFileFolder) {
            // A private folder must have exactly mode 0700, whatever the umask, and reach the
            // sounds through a link and not a copy.
            EXPECT_EQ(mode(folder), 0700u) << c.layout;
            EXPECT_TRUE(fs::is_symlink(folder / "sounds")) << c.layout;
        } else {
            // When the program's own folder serves, nothing may have been made in the runtime
            // folder on the way.
            EXPECT_FALSE(fs::exists(root / "run/lexarbor")) << c.layout;
        }
    }
}

TEST_F(ProgramFolderTest, AnEarlierFolderIsClosedToOthersAndItsStaleLinkReplaced)
{
    // The folder is already there, open to everyone, with a link to sounds of another
    // installation. It must be kept and used, but closed to others and linked anew.
    fs::create_directories(root / "run/lexarbor");
    fs::permissions(root / "run/lexarbor", fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    fs::create_symlink("/an/old/installation/sounds", root / "run/lexarbor/sounds");
    const fs::path folder = chooseProgramFolder(installedPlaces()).folder;
    EXPECT_EQ(folder, root / "run/lexarbor");
    EXPECT_EQ(mode(folder), 0700u);
    EXPECT_EQ(fs::read_symlink(folder / "sounds"), fs::canonical(root / "usr/share/lexarbor/sounds"));
    EXPECT_EQ(clipSeenFrom(folder), "installed");
    // The link is the folder's only entry, so replacing the old one left no temporary name behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Each place in turn, the runtime folder, the cache and ~/.cache, until one
// can be used; where none can, the last one tried and why, in the system's
// words.  A link standing in a private folder's place is never followed.
TEST_F(ProgramFolderTest, TheNextPlaceWhenOneCannotBeUsedAndTheLastTriedWhenNone)
{
    // Link, OthersFolder and File are put in the place of the private folder itself. Nothing
    // leaves that place free, and Missing takes away the folder around it.
    enum Standing { Nothing, Link, OthersFolder, File, Missing };
    const struct Case {
        const char* what;
        Standing run, cache, home;  // what stands at each place's lexarbor (Missing: the place itself is missing)
        bool cacheSet, homeSet;
        const char* folder;   // relative to the root; nullptr: none
        const char* problem;  // "" when the folder can be used
    } cases[] = {
        {"a usable runtime folder", Nothing, Nothing, Nothing, true, true, "run/lexarbor", ""},
        {"no runtime folder", Missing, Nothing, Nothing, true, true, "cache/lexarbor", ""},
        {"a link in the runtime folder", Link, Nothing, Nothing, true, true, "cache/lexarbor", ""},
        {"somebody else's folder there", OthersFolder, Nothing, Nothing, true, true, "cache/lexarbor", ""},
        {"a file there", File, Nothing, Nothing, true, true, "cache/lexarbor", ""},
        {"links there and in the cache", Link, Link, Nothing, true, true, "home/.cache/lexarbor", ""},
        {"HOME unset", Link, Nothing, Nothing, true, false, "cache/lexarbor", ""},
        {"no cache folder set", Link, Nothing, Nothing, false, true, "home/.cache/lexarbor", ""},
        {"links everywhere", Link, Link, Link, true, true, "home/.cache/lexarbor", "Too many levels of symbolic links"},
        {"only the runtime folder, taken", OthersFolder, Nothing, Nothing, false, false, "run/lexarbor",
         "Permission denied"},
        {"a file in the last place", Link, Nothing, File, false, true, "home/.cache/lexarbor", "Not a directory"},
        {"nothing set", Missing, Nothing, Nothing, false, false, nullptr, "XDG_RUNTIME_DIR, XDG_CACHE_HOME and HOME"},
    };
    for (const Case& c : cases) {
        if ((c.run == OthersFolder) && ::geteuid() != 0)
            continue;  // only root can give a folder away
        TearDown();
        SetUp();
        // SetUp makes home but not .cache, and what is planted there needs its parent folder.
        fs::create_directories(root / "home/.cache");
        // The target of every planted link. It must still be empty at the end of the row, which
        // shows that no link was followed to make something there.
        fs::create_directories(root / "elsewhere");
        ProgramPlaces places = installedPlaces();
        auto plant = [&](Standing standing, const fs::path& at) {
            if (standing == Link)
                fs::create_symlink(root / "elsewhere", at);
            if (standing == File)
                std::ofstream(at) << "a file";
            if (standing == OthersFolder) {
                fs::create_directory(at);
                // Gives the folder to an id that is not root's, so that the root user running the
                // test is not its owner.
                ASSERT_EQ(::chown(at.c_str(), 65534, 65534), 0);
            }
        };
        // The variable is set, but the folder it names was never made.
        if (c.run == Missing)
            places.runtimeDir = (root / "no-such-folder").string();
        plant(c.run, root / "run/lexarbor");
        plant(c.cache, root / "cache/lexarbor");
        plant(c.home, root / "home/.cache/lexarbor");
        if (!c.cacheSet)
            places.cacheHome.clear();
        if (!c.homeSet)
            places.home.clear();
        // The one row with all three variables empty. It comes after the step that gives
        // runtimeDir a missing path, which it has to undo.
        if (c.run == Missing && !c.cacheSet && !c.homeSet)
            places.runtimeDir.clear();

        const ProgramFolderChoice choice = chooseProgramFolder(places);
        // Unlike the row with nothing set, a row where every place fails still names a folder, the
        // last one tried, so that the problem can be told along with it.
        EXPECT_EQ(choice.folder, c.folder ? root / c.folder : fs::path()) << c.what;
        // An empty expected text is found in any message, so for the usable rows it is the next
        // line that checks that there is no problem.
        EXPECT_NE(choice.problem.find(c.problem), std::string::npos) << c.what << ": " << choice.problem;
        EXPECT_EQ(choice.problem.empty(), *c.problem == 0) << c.what << ": " << choice.problem;
        if (choice.problem.empty()) {
            EXPECT_EQ(clipSeenFrom(choice.folder), "installed") << c.what;
        }
        EXPECT_TRUE(fs::is_empty(root / "elsewhere")) << c.what;
    }
}

// A home the user cannot write to: ~/.cache cannot be made there, and the
// message says why, not that ~/.cache is missing.
TEST_F(ProgramFolderTest, AHomeThatCannotBeWrittenToIsSaidSo)
{
    ProgramPlaces places = installedPlaces();
    places.runtimeDir.clear();
    places.cacheHome.clear();
    fs::permissions(root / "home",
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec
                        | fs::perms::others_read | fs::perms::others_exec);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root may write anywhere: the run is an ordinary user's.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const std::string problem = chooseProgramFolder(places).problem;
        [[maybe_unused]] auto n = ::write(out[1], problem.data(), problem.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string problem;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        problem.append(buffer, std::size_t(n));
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(problem, "Permission denied");
}

// A private folder in the cache outlives the package; what a run made there
// goes when it ends.  The run is a child process that ends as the program does.
TEST_F(ProgramFolderTest, WhatARunMadeInTheCacheGoesWhenItEnds)
{
    const struct Case {
        const char* name;
        bool runtime;       // the runtime folder is usable
        bool folderBefore;  // the private folder was there before the run
        bool linkBefore;    // with its link to these sounds
        const char* folder;
        bool folderAfter;
        bool linkAfter;
    } cases[] = {
        {"cache, nothing before", false, false, false, "cache/lexarbor", false, false},
        {"cache, folder before", false, true, false, "cache/lexarbor", true, false},
        {"cache, folder and link before", false, true, true, "cache/lexarbor", true, true},
        {"runtime folder", true, false, false, "run/lexarbor", true, true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        ProgramPlaces places = installedPlaces();
        if (!c.runtime)
            places.runtimeDir.clear();
        const fs::path folder = root / c.folder;
        if (c.folderBefore)
            fs::create_directory(folder);
        // The link needs its folder, so linkBefore is set only along with folderBefore. Its target
        // is the canonical path, the same one the chooser gives its own links.
        if (c.linkBefore)
            fs::create_symlink(fs::canonical(root / "usr/share/lexarbor/sounds"), folder / "sounds");
        // The statement runs in a child process, which reports through its exit code that folder
        // and link were there during the run. std::exit runs the exit handlers and static
        // destructors but does not unwind the stack, so the fixture's tree stays for the parent to
        // look at.
        EXPECT_EXIT(
            {
                const bool chosen = chooseProgramFolder(places).folder == folder && fs::is_symlink(folder / "sounds");
                std::exit(chosen ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << c.name;
        // Only what the run itself added to the cache is gone: a folder or link that was there
        // before stays. In the runtime folder both stay even when the run made them.
        EXPECT_EQ(fs::exists(folder), c.folderAfter) << c.name;
        EXPECT_EQ(fs::is_symlink(folder / "sounds"), c.linkAfter) << c.name;
    }
}

// Two copies, each a child that ends as the program does, use the private
// folder in the cache; the one that made it ends first.  The folder and its
// link stay for the other, which takes them away when it ends in turn, as
// the one that made them would have: unless they were there before both.
TEST_F(ProgramFolderTest, TheLastCopyToEndTakesAwayWhatTheFirstMade)
{
    for (const bool folderBefore : {false, true}) {
        TearDown();
        SetUp();
        ProgramPlaces places = installedPlaces();
        places.runtimeDir.clear();
        const fs::path folder = root / "cache/lexarbor";
        if (folderBefore)
            fs::create_directory(folder);
        struct Copy {
            pid_t pid;
            int ready, go;
        };
        auto start = [&] {
            int ready[2], go[2];
            EXPECT_EQ(::pipe(ready), 0);
            EXPECT_EQ(::pipe(go), 0);
            const pid_t pid = ::fork();
            if (pid == 0) {
                const bool chosen = chooseProgramFolder(places).folder == folder && fs::is_symlink(folder / "sounds");
                char byte = chosen ? 'y' : 'n';
                [[maybe_unused]] auto n = ::write(ready[1], &byte, 1);
                n = ::read(go[0], &byte, 1);
                std::exit(0);  // as the program ends
            }
            ::close(ready[1]);
            ::close(go[0]);
            char byte = 0;
            EXPECT_EQ(::read(ready[0], &byte, 1), 1);
            EXPECT_EQ(byte, 'y') << "the copy did not get the folder";
            return Copy{pid, ready[0], go[1]};
        };
        auto end = [](const Copy& c) {
            char byte = 'x';
            EXPECT_EQ(::write(c.go, &byte, 1), 1);
            int status = 0;
            EXPECT_EQ(::waitpid(c.pid, &status, 0), c.pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            ::close(c.ready);
            ::close(c.go);
        };
        const Copy first = start(), second = start();
        end(first);
        EXPECT_TRUE(fs::is_symlink(folder / "sounds")) << "the first copy took the link from the second";
        end(second);
        EXPECT_EQ(fs::exists(folder), folderBefore) << folderBefore;
        if (folderBefore) {
            EXPECT_TRUE(fs::is_empty(folder)) << "the link or the first copy's note stays";
        }
    }
}

// Two copies use the private folder in the cache.  The one that made it ends
// first: the folder and its link stay for the other; with no other copy they go.
TEST_F(ProgramFolderTest, ACopyThatEndsLeavesTheFolderToACopyStillUsingIt)
{
    // The same steps twice; the only difference is whether the parent holds the folder when the
    // first copy ends.
    for (const bool otherCopy : {false, true}) {
        TearDown();
        SetUp();
        ProgramPlaces places = installedPlaces();
        places.runtimeDir.clear();
        const fs::path folder = root / "cache/lexarbor";
        // Two pipes keep the processes in step. `ready` tells the parent that the child has chosen
        // its folder, and `go` holds the child until the parent has taken its lock.
        int ready[2], go[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t first = ::fork();
        ASSERT_GE(first, 0);
        if (first == 0) {
            const bool chosen = chooseProgramFolder(places).folder == folder && fs::is_symlink(folder / "sounds");
            char byte = 'x';
            // The byte is sent whether the choice was right or not, so the parent does not wait
            // for it in vain; the exit code carries the verdict.
            [[maybe_unused]] auto n = ::write(ready[1], &byte, 1);
            n = ::read(go[0], &byte, 1);
            std::exit(chosen ? 0 : 1);  // as the program ends: what it made goes, or stays
        }
        char byte = 0;
        // Before this byte arrives the folder may not exist yet, and opening it below could fail.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        int second = -1;  // the other copy holds the folder as a run does
        if (otherCopy) {
            // Opened after the fork, so the child has no copy of this descriptor. A read lock
            // needs it open for reading.
            second = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            // The empty braces zero the remaining fields. The lock then starts at byte 0, and
            // l_pid is 0, which F_OFD_SETLK demands.
            struct flock shared { };
            shared.l_type = F_RDLCK;
            shared.l_whence = SEEK_SET;
            shared.l_len = 1;
            // F_OFD_SETLK does not wait, so success also shows that the first copy's own hold on
            // the folder lets others share it. The lock belongs to the open file and lasts until
            // `second` is closed.
            ASSERT_EQ(::fcntl(second, F_OFD_SETLK, &shared), 0);
        }
        // Sent only once the lock is held; otherwise the child could end and remove the folder
        // first.
        ASSERT_EQ(::write(go[1], &byte, 1), 1);
        int status = 0;
        // Once waitpid returns, the child's work at exit is over and the folder is in its final
        // state.
        ASSERT_EQ(::waitpid(first, &status, 0), first);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << otherCopy;
        // The link and the folder are there exactly when the other copy holds the folder.
        EXPECT_EQ(fs::is_symlink(folder / "sounds"), otherCopy) << otherCopy;
        EXPECT_EQ(fs::exists(folder), otherCopy) << otherCopy;
        if (second >= 0)
            ::close(second);
        for (int fd : {ready[0], ready[1], go[0], go[1]})
            ::close(fd);
    }
}
