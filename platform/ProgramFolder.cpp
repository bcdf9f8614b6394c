#include "platform/ProgramFolder.h"

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// LEX_INSTALLED_SOUNDS, from the build: where an installed program keeps its
// sounds, relative to the program file's folder ("../share/lexarbor/sounds").

namespace lex {

namespace fs = std::filesystem;

namespace {

fs::path& overrideFolder()
{
    static fs::path folder;
    return folder;
}

fs::path programFileFolder()
{
#ifdef _WIN32
    wchar_t buffer[MAX_PATH * 4];
    DWORD n = GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    return fs::path(std::wstring(buffer, n)).parent_path();
#else
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return fs::current_path();
    return exe.parent_path();
#endif
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

#ifndef _WIN32

bool ownedAndPrivate(const struct stat& info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// Where the private folder may go, in order: the runtime folder (memory
// only, emptied at logout) when it is the user's own and closed to others,
// the cache, ~/.cache.  Each comes with why it cannot be used, when it
// cannot even be tried.
struct PrivateParent {
    fs::path folder;
    bool runtime = false;
    std::string unusable;
};

std::vector<PrivateParent> privateParents(const ProgramPlaces& places)
{
    std::vector<PrivateParent> parents;
    if (!places.runtimeDir.empty() && places.runtimeDir.front() == '/') {
        PrivateParent runtime{places.runtimeDir, true, {}};
        struct stat info { };
        if (::stat(places.runtimeDir.c_str(), &info) != 0)
            runtime.unusable = std::strerror(errno);
        else if (!ownedAndPrivate(info))
            runtime.unusable = "The runtime folder is not the user's own and closed to others";
        parents.push_back(runtime);
    }
    if (!places.cacheHome.empty() && places.cacheHome.front() == '/')
        parents.push_back({places.cacheHome, false, {}});
    if (!places.home.empty() && places.home.front() == '/')
        parents.push_back({fs::path(places.home) / ".cache", false, {}});
    return parents;
}

// What this run made of a private folder in the cache, which outlives the
// session and the package: taken away when the program ends, so that no link
// is left pointing at sounds a purge has removed.  The folder goes only when
// nothing else is in it, and nothing goes while another copy of the program
// still uses the folder: each copy holds a shared lock on it while it runs.
struct MadeInCache {
    fs::path folder;
    bool madeFolder = false;
    bool madeLink = false;
    int presence = -1;

    // This run uses `used` (and made the folder or the link there, if so).
    void use(const fs::path& used, bool madeItsFolder, bool madeItsLink)
    {
        if (used != folder) {
            leave(false);
            folder = used;
        }
        madeFolder = madeFolder || madeItsFolder;
        madeLink = madeLink || madeItsLink;
        struct stat held {
        }, now{};
        if (presence >= 0 && ::fstat(presence, &held) == 0 && ::stat(folder.c_str(), &now) == 0
            && held.st_ino == now.st_ino && held.st_dev == now.st_dev)
            return;
        if (presence >= 0)
            ::close(presence);
        presence = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct flock shared = lockRange(F_RDLCK);
        if (presence >= 0 && ::fcntl(presence, F_OFD_SETLK, &shared) != 0) {
            ::close(presence);
            presence = -1;
        }
    }
    // Whether a copy besides this one holds the folder.
    bool othersUseIt() const
    {
        struct flock probe = lockRange(F_WRLCK);
        return presence >= 0 && ::fcntl(presence, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    }
    // A copy that ends while another still uses the folder leaves a note of
    // what it made there, for the last copy to take away.
    static constexpr const char* kNote = ".made";
    void leave(bool takeAway)
    {
        if (takeAway && presence >= 0) {
            if (othersUseIt()) {
                if (madeFolder || madeLink)
                    note();
            } else {
                readNote();
                if (madeLink)
                    ::unlink((folder / "sounds").c_str());
                if (madeFolder)
                    ::rmdir(folder.c_str());
            }
        }
        if (presence >= 0)
            ::close(presence);
        presence = -1;
        madeFolder = madeLink = false;
    }
    void note() const
    {
        const int f = ::openat(presence, kNote, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (f < 0)
            return;
        const std::string what = std::string(madeFolder ? "folder\n" : "") + (madeLink ? "link\n" : "");
        [[maybe_unused]] const ssize_t n = ::write(f, what.data(), what.size());
        ::close(f);
    }
    // Takes on what the note says copies that ended before made, and takes the note away.
    void readNote()
    {
        const int f = ::openat(presence, kNote, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (f < 0)
            return;
        char text[64];
        const ssize_t n = ::read(f, text, sizeof text);
        ::close(f);
        const std::string_view said(text, n > 0 ? std::size_t(n) : 0);
        madeFolder = madeFolder || said.find("folder\n") != std::string_view::npos;
        madeLink = madeLink || said.find("link\n") != std::string_view::npos;
        ::unlinkat(presence, kNote, 0);
    }
    ~MadeInCache() { leave(true); }

    static struct flock lockRange(short type)
    {
        struct flock range { };
        range.l_type = type;
        range.l_whence = SEEK_SET;
        range.l_len = 1;
        return range;
    }
};

MadeInCache& madeInCache()
{
    static MadeInCache made;
    return made;
}

// Points <dir>/sounds at `target`; true when this call made the link.  The
// link is made under a name of its own and renamed into place, so it never
// appears half made and replaces a stale link from an earlier installation.
bool linkSounds(int dir, const fs::path& target)
{
    char current[PATH_MAX];
    ssize_t n = ::readlinkat(dir, "sounds", current, sizeof current);
    if (n >= 0 && std::string_view(current, std::size_t(n)) == target.native())
        return false;
    const std::string temporary = "sounds." + std::to_string(::getpid());
    ::unlinkat(dir, temporary.c_str(), 0);
    if (::symlinkat(target.c_str(), dir, temporary.c_str()) != 0)
        return false;
    if (::renameat(dir, temporary.c_str(), dir, "sounds") != 0) {
        ::unlinkat(dir, temporary.c_str(), 0);
        return false;
    }
    return true;
}

// Makes `folder` (mode 0700) unless it is there, and accepts it only as a
// real folder of this user's that it can write to; a link standing in its
// place is not followed.  `made` records what this call made there.
// Returns why the folder cannot be used, in the system's words, or "".
std::string preparePrivateFolder(const fs::path& folder, const fs::path& sounds, MadeInCache* made)
{
    std::error_code parentFailed;
    fs::create_directories(folder.parent_path(), parentFailed);
    const bool madeFolder = ::mkdir(folder.c_str(), 0700) == 0;
    if (!madeFolder && errno != EEXIST) {
        // Missing because it could not be made (a home the user cannot write to): why not.
        if (errno == ENOENT && parentFailed)
            return std::strerror(parentFailed.value());
        return std::strerror(errno);
    }
    // Not O_DIRECTORY, so that a link is told as one ("Too many levels of
    // symbolic links"), and not waiting on a FIFO.
    int dir = ::open(folder.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (dir < 0)
        return std::strerror(errno);
    struct stat info { };
    int failure = 0;
    if (::fstat(dir, &info) != 0)
        failure = errno;
    else if (!S_ISDIR(info.st_mode))
        failure = ENOTDIR;
    else if (info.st_uid != ::geteuid())
        failure = EACCES;
    else if ((info.st_mode & 0777) != 0700 && ::fchmod(dir, 0700) != 0)
        failure = errno;
    else if (::faccessat(dir, ".", W_OK | X_OK, AT_EACCESS) != 0)
        failure = errno;
    const bool madeLink = !failure && !sounds.empty() && linkSounds(dir, sounds);
    ::close(dir);
    if (made && !failure)
        made->use(folder, madeFolder, madeLink);
    return failure ? std::strerror(failure) : std::string();
}

#endif

}  // namespace

void setProgramFolderForTesting(const fs::path& folder)
{
    overrideFolder() = folder;
}

ProgramPlaces currentProgramPlaces()
{
    ProgramPlaces places;
    places.programFileFolder = programFileFolder();
#ifndef _WIN32
    places.installedSounds = places.programFileFolder / LEX_INSTALLED_SOUNDS;
#endif
    places.runtimeDir = environment("XDG_RUNTIME_DIR");
    places.cacheHome = environment("XDG_CACHE_HOME");
    places.home = environment("HOME");
#ifdef _WIN32
    places.programFileFolderWritable = true;
#else
    places.programFileFolderWritable = ::access(places.programFileFolder.c_str(), W_OK | X_OK) == 0;
#endif
    return places;
}

ProgramFolderChoice chooseProgramFolder(const ProgramPlaces& places)
{
#ifdef _WIN32
    return {places.programFileFolder, {}};
#else
    std::error_code ec;
    const fs::path beside = places.programFileFolder / "sounds";
    const bool soundsBeside = fs::is_directory(beside, ec);
    const bool installed = !soundsBeside && fs::is_directory(places.installedSounds, ec);
    if (places.programFileFolderWritable && !installed)
        return {places.programFileFolder, {}};
    fs::path sounds;
    if (soundsBeside || installed) {
        sounds = fs::canonical(soundsBeside ? beside : places.installedSounds, ec);
        if (ec)
            sounds.clear();
    }
    ProgramFolderChoice last{{},
                             "No folder of the user's to write to: XDG_RUNTIME_DIR, XDG_CACHE_HOME and HOME "
                             "name none"};
    for (const PrivateParent& parent : privateParents(places)) {
        last = {parent.folder / "lexarbor", parent.unusable};
        if (last.problem.empty())
            last.problem = preparePrivateFolder(last.folder, sounds, parent.runtime ? nullptr : &madeInCache());
        if (last.problem.empty())
            return last;
    }
    return last;
#endif
}

ProgramFolderChoice programFolderChoice()
{
    if (!overrideFolder().empty())
        return {overrideFolder(), {}};
    return chooseProgramFolder(currentProgramPlaces());
}

fs::path programFolder()
{
    return programFolderChoice().folder;
}

}  // namespace lex
