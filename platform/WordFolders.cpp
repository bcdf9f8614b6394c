/*
 * Builds the ordered list of folders for word lists: beside the program first, then the user's
 * data folder, then the system-wide one. Nothing here checks that a folder exists. A list set for
 * testing replaces the whole result.
 */
#include "platform/WordFolders.h"

#include <cstdlib>
#include <string>

#include "platform/ProgramFolder.h"

namespace lex {

namespace fs = std::filesystem;

namespace {

// Made on first use and returned by reference, so the setter and wordListFolders() share one list;
// there is no lock around it.
std::vector<fs::path>& overrideFolders()
{
    static std::vector<fs::path> folders;
    return folders;
}

#ifdef _WIN32
fs::path environmentFolder(const wchar_t* name)
{
    const wchar_t* value = _wgetenv(name);
    return value && *value ? fs::path(value) : fs::path();
}
#else
fs::path environmentFolder(const char* name)
{
    const char* value = std::getenv(name);
    // Relative paths in these variables are to be ignored.
    return value && *value == '/' ? fs::path(value) : fs::path();
}
#endif

}  // namespace

std::vector<fs::path> wordListFolders()
{
    if (!overrideFolders().empty())
        return overrideFolders();
    std::vector<fs::path> folders{currentProgramPlaces().programFileFolder / "words"};
#ifdef _WIN32
    if (fs::path appData = environmentFolder(L"APPDATA"); !appData.empty())
        folders.push_back(appData / "Lexarbor" / "words");
    if (fs::path programData = environmentFolder(L"ProgramData"); !programData.empty())
        folders.push_back(programData / "Lexarbor" / "words");
#else
    fs::path data = environmentFolder("XDG_DATA_HOME");
    // With XDG_DATA_HOME unset, empty or relative and HOME=/home/u, the folder added is
    // /home/u/.local/share/lexarbor/words.
    if (data.empty())
        if (fs::path home = environmentFolder("HOME"); !home.empty())
            data = home / ".local" / "share";
    if (!data.empty())
        folders.push_back(data / "lexarbor" / "words");
    folders.push_back("/etc/lexarbor/words");
#endif
    return folders;
}

// An empty list brings the normal folders back.
void setWordListFoldersForTesting(std::vector<fs::path> folders)
{
    overrideFolders() = std::move(folders);
}

}  // namespace lex
