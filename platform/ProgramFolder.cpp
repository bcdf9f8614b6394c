#include "platform/ProgramFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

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

// Where the private folder goes: the runtime folder (memory only, emptied at
// logout) when it is the user's own and closed to others, else the cache.
fs::path privateParent(const ProgramPlaces& places)
{
    struct stat info { };
    if (!places.runtimeDir.empty() && places.runtimeDir.front() == '/' && ::stat(places.runtimeDir.c_str(), &info) == 0
        && ownedAndPrivate(info))
        return places.runtimeDir;
    if (!places.cacheHome.empty() && places.cacheHome.front() == '/')
        return places.cacheHome;
    if (!places.home.empty() && places.home.front() == '/')
        return fs::path(places.home) / ".cache";
    return {};
}

// What this run made of a private folder in the cache, which outlives the
// session and the package: taken away when the program ends, so that no link
// is left pointing at sounds a purge has removed.  The folder goes only when
// nothing else is in it.
struct MadeInCache {
    fs::path folder;
    bool madeFolder = false;
    bool madeLink = false;
    ~MadeInCache()
    {
        if (madeLink)
            ::unlink((folder / "sounds").c_str());
        if (madeFolder)
            ::rmdir(folder.c_str());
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
// real folder of this user's; a link standing in its place is not followed.
// `made` records what this call made there.
bool preparePrivateFolder(const fs::path& folder, const fs::path& sounds, MadeInCache* made)
{
    std::error_code ignored;
    fs::create_directories(folder.parent_path(), ignored);
    const bool madeFolder = ::mkdir(folder.c_str(), 0700) == 0;
    if (!madeFolder && errno != EEXIST)
        return false;
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return false;
    struct stat info { };
    bool usable = ::fstat(dir, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
        && ((info.st_mode & 0777) == 0700 || ::fchmod(dir, 0700) == 0);
    const bool madeLink = usable && !sounds.empty() && linkSounds(dir, sounds);
    ::close(dir);
    if (made) {
        made->folder = folder;
        made->madeFolder = made->madeFolder || madeFolder;
        made->madeLink = made->madeLink || madeLink;
    }
    return usable;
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

fs::path chooseProgramFolder(const ProgramPlaces& places)
{
#ifdef _WIN32
    return places.programFileFolder;
#else
    std::error_code ec;
    const fs::path beside = places.programFileFolder / "sounds";
    const bool soundsBeside = fs::is_directory(beside, ec);
    const bool installed = !soundsBeside && fs::is_directory(places.installedSounds, ec);
    if (places.programFileFolderWritable && !installed)
        return places.programFileFolder;
    const fs::path parent = privateParent(places);
    if (parent.empty())
        return places.programFileFolder;
    fs::path sounds;
    if (soundsBeside || installed) {
        sounds = fs::canonical(soundsBeside ? beside : places.installedSounds, ec);
        if (ec)
            sounds.clear();
    }
    const fs::path folder = parent / "lexarbor";
    const bool inRuntimeDir = parent == fs::path(places.runtimeDir);
    if (!preparePrivateFolder(folder, sounds, inRuntimeDir ? nullptr : &madeInCache()))
        return places.programFileFolder;
    return folder;
#endif
}

fs::path programFolder()
{
    if (!overrideFolder().empty())
        return overrideFolder();
    return chooseProgramFolder(currentProgramPlaces());
}

}  // namespace lex
