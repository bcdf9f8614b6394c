#include "game/MovieTable.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "platform/ProgramFolder.h"
#include "platform/Resources.h"
#include "platform/SafeFile.h"

namespace lex {

namespace {
constexpr MovieRow kMovies[] = {
    {"FLASH1", "book3a1.swf"},   {"FLASH2", "book3a2.swf"},   {"FLASH3", "book3a3.swf"},   {"FLASH4", "book3a4.swf"},
    {"FLASH5", "book3a5.swf"},   {"FLASH6", "book3a6.swf"},   {"FLASH7", "book3a7.swf"},   {"FLASH8", "book3a8.swf"},
    {"FLASH9", "book3a9.swf"},   {"FLASH10", "book3a10.swf"}, {"FLASH11", "book3a11.swf"}, {"FLASH12", "book3a12.swf"},
    {"FLASH13", "book3a13.swf"}, {"FLASH14", "book3a14.swf"}, {"FLASH15", "book3a15.swf"}, {"FLASH16", "book3a16.swf"},
    {"FLASH17", "book3a17.swf"},
};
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
    // 2. The full path in the program's folder.
    const std::filesystem::path folder = programFolder();
    const std::filesystem::path path = folder / row.file;
    // From the write to the removal no other copy of the program touches the folder's movie files.
    FolderLock hold(folder);
    // 3. One write, straight from the resource.
    writeWholeFile(path, movie);
    // 7, however the load ends: the file goes again.
    struct RemoveOnReturn {
        const std::filesystem::path& path;
        ~RemoveOnReturn() { deleteFileIfPresent(path); }
    } remove{path};
    // 4, 5. Into the player, and play.
    player.setMovie(path.wstring());
    player.Play();
    // 6. The resource needs no release: it is part of the program's image.
}

void removeLeftMovieFiles()
{
    const std::filesystem::path folder = programFolder();
    FolderLock hold(folder);
    for (const MovieRow& row : kMovies)
        deleteFileIfPresent(folder / row.file);
}

}  // namespace lex
