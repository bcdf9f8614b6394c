#pragma once
#include <filesystem>
#include <string>

namespace lex {

// The folder the movie files are written to and the clips are found from
// (its sounds/).  It is the folder that holds the running program file, as
// long as the student can write there and the program's sounds lie beside it
// (the build tree, or a folder of the student's own).  An installed program
// (its file in /usr/bin, its sounds under /usr/share) instead gets a private
// folder of the user's, mode 0700, whose sounds/ links to the installed ones.
std::filesystem::path programFolder();

// Tests point the program's folder elsewhere (an unwritable folder, say).
void setProgramFolderForTesting(const std::filesystem::path& folder);

// What the choice depends on.
struct ProgramPlaces {
    std::filesystem::path programFileFolder;  // where the running program file lies
    std::filesystem::path installedSounds;    // the sounds of an installed layout
    std::string runtimeDir;                   // $XDG_RUNTIME_DIR
    std::string cacheHome;                    // $XDG_CACHE_HOME
    std::string home;                         // $HOME
    bool programFileFolderWritable = false;
};

// The places of this run: the program file's folder, its installed layout,
// the environment.
ProgramPlaces currentProgramPlaces();

struct ProgramFolderChoice {
    std::filesystem::path folder;
    std::string problem;  // why `folder` cannot be used; empty when it can
};

// The rule above.  The private folder is tried in the runtime folder, the
// cache folder and ~/.cache, in that order, each where it is set; when none
// can be used, the last one tried and why.
ProgramFolderChoice chooseProgramFolder(const ProgramPlaces& places);

// This run's choice (the folder tests set, if any).
ProgramFolderChoice programFolderChoice();

}  // namespace lex
