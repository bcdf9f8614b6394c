#include "game/MovieTable.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <iterator>
#include <string>

#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "platform/ProgramFolder.h"
#include "platform/Resources.h"
#include "platform/SafeFile.h"

namespace lex {

namespace {
// A load waits this long for another copy of the program to finish its own:
// far longer than a load takes, short enough that a stopped or hung copy
// costs the student a moment, not the program.
constexpr std::chrono::milliseconds kLoadWait{2000};
// The clean-up at start-up can be left for the next run: the window comes first.
constexpr std::chrono::milliseconds kCleanUpWait{300};

// From the movie manifests (assets/movies/*.movie), in the order of their names.
constexpr MovieRow kMovies[] = {
#include "game/MovieRows.inc"
};
static_assert(std::size(kMovies) == 17, "the introduction and one movie for each of the 16 chooser entries");
}  // namespace

std::span<const MovieRow> movieTable()
{
    return kMovies;
}

const MovieRow& introductionMovie()
{
    return kMovies[0];
}

const MovieRow* movieForChooserEntry(int index)
{
    // Entry 0 loads FLASH2, entry 15 FLASH17.
    if (index < 0 || index > 15)
        return nullptr;
    return &kMovies[index + 1];
}

void LoadMovie(const MovieRow& row, TShockwaveFlash& player)
{
    std::string name = row.resource;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // 1. The stored bytes, where they lie.
    std::span<const std::uint8_t> movie = findResource("swf", name);
    if (movie.empty())
        throw LexError("Resource " + name + " not found");
    LoadMovieBytes(row, movie, player, nullptr);
    // 6. The resource needs no release: it is part of the program's image.
}

void LoadMovieBytes(const MovieRow& row, std::span<const std::uint8_t> movie, TShockwaveFlash& player,
                    std::shared_ptr<SpokenWords> words)
{
    // 2. The full path in the program's folder.
    const ProgramFolderChoice place = programFolderChoice();
    const std::filesystem::path& folder = place.folder;
    const std::filesystem::path path = folder / row.file;
    // No folder could be used: the one tried last, and why.
    if (!place.problem.empty())
        throw LexError("Cannot create file \"" + path.string() + "\". " + place.problem);
    // From the write to the removal no other copy of the program touches the folder's movie files.
    FolderLock hold(folder, kLoadWait);
    if (hold.busy())
        throw LexError("另一个 Lexarbor 正在使用文件夹“" + folder.string()
                       + "”，现在打不开。请关掉另一个 Lexarbor，或稍后再试一次。");
    // 3. One write, straight from the resource.
    writeWholeFile(path, movie);
    // 7, however the load ends: the file goes again.
    struct RemoveOnReturn {
        const std::filesystem::path& path;
        ~RemoveOnReturn() { deleteFileIfPresent(path); }
    } remove{path};
    // 4, 5. Into the player, and play.
    if (words)
        player.setMovie(path.wstring(), std::move(words));
    else
        player.setMovie(path.wstring());
    player.Play();
}

void removeLeftMovieFiles()
{
    const ProgramFolderChoice place = programFolderChoice();
    if (!place.problem.empty())
        return;
    const std::filesystem::path& folder = place.folder;
    FolderLock hold(folder, kCleanUpWait);
    if (hold.busy())
        return;  // another copy is loading: what is left goes at a later start
    for (const MovieRow& row : kMovies) {
        std::error_code ec;
        if (std::filesystem::symlink_status(folder / row.file, ec).type() == std::filesystem::file_type::regular)
            std::filesystem::remove(folder / row.file, ec);
    }
}

}  // namespace lex
