// A teacher's files are read only where nobody else can have put them.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/TrustedFiles.h"
#include "platform/WordFolders.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

// A user who is not this one, where the test may give files away (as root).
constexpr uid_t kSomeoneElse = 65534;

// Builds root/words/level3.txt with an owner and modes that pass. A test then spoils one thing and
// calls readList, so a refusal comes from that one change.
class TrustedFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs at the same time apart. Leftovers are removed first, so
        // SetUp may be called again within a test.
        root = fs::temp_directory_path() / ("lextrusted-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "words");
        // Modes are set outright because create_directories obeys the umask: with 002 the folders
        // would come out as 0775, writable by the group.
        fs::permissions(root, fs::perms(0755));
        fs::permissions(root / "words", fs::perms(0755));
        write(root / "words" / "level3.txt", "apple\tn.苹果\n");
    }
    void TearDown() override { fs::remove_all(root); }
    static void write(const fs::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
        fs::permissions(path, fs::perms(0644));
    }
    TrustedFolder::Read readList() const
    {
        TrustedFolder::Opened opened = TrustedFolder::open(root / "words");
        // A folder that does not open is reported as found, with its reason in the place of a
        // list's, so the tests check a refused folder and a refused list in the same way.
        if (!opened.folder)
            return {true, {}, "folder: " + opened.problem};
        return opened.folder->read("level3.txt", 1000);
    }
    fs::path root;
};

}  // namespace

TEST_F(TrustedFilesTest, AListOfTheUsersOwnIsRead)
{
    const TrustedFolder::Read read = readList();
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "apple\tn.苹果\n");
}

TEST_F(TrustedFilesTest, NothingThereIsNoProblem)
{
    EXPECT_FALSE(TrustedFolder::open(root / "nowhere").folder);
    EXPECT_EQ(TrustedFolder::open(root / "nowhere").problem, "");
    const TrustedFolder::Read read = TrustedFolder::open(root / "words").folder->read("level4.txt", 1000);
    EXPECT_FALSE(read.found);
    EXPECT_EQ(read.problem, "");
}

// Each row makes the list or a folder on its way changeable by others, and
// the list is not read, with the reason in English and Chinese.
TEST_F(TrustedFilesTest, WhatOthersCanChangeIsNeverRead)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a world-writable words folder", [](const fs::path& r) { fs::permissions(r / "words", fs::perms(0777)); },
         "can be changed by other users"},
        {"a world-writable sticky words folder",
         [](const fs::path& r) { fs::permissions(r / "words", fs::perms(01777)); }, "can be changed by other users"},
        {"a world-writable folder on the way, not sticky",
         [](const fs::path& r) { fs::permissions(r, fs::perms(0777)); }, "can be changed by other users"},
        {"a world-writable list",
         [](const fs::path& r) { fs::permissions(r / "words" / "level3.txt", fs::perms(0666)); },
         "can be changed by other users"},
        {"a list that is a link to a list",
         [](const fs::path& r) {
             write(r / "elsewhere.txt", "evil\tn.坏\n");
             fs::remove(r / "words" / "level3.txt");
             fs::create_symlink(r / "elsewhere.txt", r / "words" / "level3.txt");
         },
         "is a link"},
        {"a list that is a FIFO (never waited on)",
         [](const fs::path& r) {
             // Opening a FIFO for reading normally waits for a writer, and none comes here, so a
             // reader that opened it that way would hang this test.
             fs::remove(r / "words" / "level3.txt");
             ::mkfifo((r / "words" / "level3.txt").c_str(), 0644);
         },
         "is not a plain file"},
    };
    for (const Case& c : cases) {
        // Each row needs an unspoiled tree, so the fixture is rebuilt by hand. The framework's own
        // TearDown at the end then finds nothing left, which remove_all accepts.
        SetUp();
        c.make(root);
        const TrustedFolder::Read read = readList();
        EXPECT_TRUE(read.found) << c.what;
        EXPECT_TRUE(read.bytes.empty()) << c.what;
        EXPECT_NE(read.problem.find(c.reason), std::string::npos) << c.what << ": " << read.problem;
        EXPECT_NE(read.problem.find(".\n"), std::string::npos) << c.what << ": the Chinese line";
        // The error display ends a message with "." when it has no full stop of its own.
        EXPECT_TRUE(read.problem.ends_with("。")) << c.what << ": " << read.problem;
        TearDown();
    }
}

TEST_F(TrustedFilesTest, AnotherUsersListOrFolderIsNeverRead)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    ASSERT_EQ(::chown((root / "words" / "level3.txt").c_str(), kSomeoneElse, kSomeoneElse), 0);
    EXPECT_NE(readList().problem.find("belongs to another user"), std::string::npos) << readList().problem;
    // The list goes back to root first, so that the second refusal can come from the folder alone.
    ASSERT_EQ(::chown((root / "words" / "level3.txt").c_str(), 0, 0), 0);
    ASSERT_EQ(::chown((root / "words").c_str(), kSomeoneElse, kSomeoneElse), 0);
    EXPECT_NE(readList().problem.find("belongs to another user"), std::string::npos) << readList().problem;
}

TEST_F(TrustedFilesTest, AShareWithItsStickyBitMayLieOnTheWay)
{
    // With the sticky bit, others can add entries to root but cannot rename or delete words, which
    // is not theirs. The same folder as 0777 is refused in the table above.
    fs::permissions(root, fs::perms(01777));
    EXPECT_EQ(readList().problem, "");
}

TEST_F(TrustedFilesTest, AFolderSwappedForALinkAfterItWasOpenedLeadsNowhereElse)
{
    TrustedFolder::Opened opened = TrustedFolder::open(root / "words");
    ASSERT_TRUE(opened.folder);
    fs::create_directories(root / "other");
    write(root / "other" / "level3.txt", "evil\tn.坏\n");
    // The opened folder is now called moved, and the path words leads to other. A read that looked
    // the path up again would return 坏; one that holds on to the opened folder still finds 苹果.
    fs::rename(root / "words", root / "moved");
    fs::create_directory_symlink(root / "other", root / "words");
    const TrustedFolder::Read read = opened.folder->read("level3.txt", 1000);
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "apple\tn.苹果\n");
}

TEST_F(TrustedFilesTest, ANameCannotLeaveTheFolder)
{
    // A real file waits one level up, so that ../level3.txt would be found if the name were
    // followed; without it that check would pass for the wrong reason.
    write(root / "level3.txt", "outside\tn.外\n");
    const auto folder = TrustedFolder::open(root / "words").folder;
    for (const char* name : {"../level3.txt", "..", ".", "", "a/b"}) {
        EXPECT_FALSE(folder->read(name, 1000).found) << name;
        EXPECT_FALSE(folder->child(name).folder) << name;
    }
}

TEST_F(TrustedFilesTest, ALargerFileIsReadOneByteBeyondTheBound)
{
    write(root / "words" / "level3.txt", std::string(5000, 'a'));
    // With a bound of 100, 101 of the 5000 bytes come back: a size above the bound tells the
    // caller that the file is too large.
    const auto read = TrustedFolder::open(root / "words").folder->read("level3.txt", 100);
    EXPECT_EQ(read.bytes.size(), 101u);
}

TEST(WordListFolders, BesideTheProgramThenTheUsersThenTheSystems)
{
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once, since setenv may invalidate the pointer from getenv; afterwards saved is
    // only compared with null.
    const std::string keep = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    const auto folders = wordListFolders();
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0].filename(), "words");
    EXPECT_EQ(folders[1], fs::path("/data/home/lexarbor/words"));
    EXPECT_EQ(folders[2], fs::path("/etc/lexarbor/words"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", ::getenv("HOME") ? ::getenv("HOME") : "/root", 1);
    // A relative XDG_DATA_HOME is passed over in favour of .local/share under HOME, which the line
    // above makes sure is set.
    EXPECT_EQ(wordListFolders()[1], fs::path(::getenv("HOME")) / ".local/share/lexarbor/words");
    if (saved)
        ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}
