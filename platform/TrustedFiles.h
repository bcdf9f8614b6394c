#pragma once
// Reading files that come from outside the program (a teacher's word lists
// and recordings) only where nobody but the user, or the system, can have
// put them: a list in a folder others can write to could be anyone's.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lex {

// A folder opened after every folder on its way was found trustworthy: owned
// by the user or by the system administrator, and writable by nobody else
// (a shared folder such as /tmp may lie on the way when its sticky bit keeps
// others from moving what is not theirs; the folder itself may not be one).
// Files are then opened inside it, so a folder swapped for a link afterwards
// leads nowhere else.
class TrustedFolder {
public:
    ~TrustedFolder();
    TrustedFolder(const TrustedFolder&) = delete;
    TrustedFolder& operator=(const TrustedFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // What opening a folder found.  `folder` is set when it can be used;
    // `problem` says why not when it exists but cannot be trusted; neither
    // is set when there is no such folder.
    struct Opened {
        std::shared_ptr<TrustedFolder> folder;
        std::string problem;
    };
    static Opened open(const std::filesystem::path& path);

    // A folder inside this one, by a plain name, under the same rule.
    Opened child(const std::string& name) const;

    // A file of this folder, read whole when it is a plain file (not a link)
    // that is the user's or the system's and nobody else's to change, and
    // holds at most `maxBytes`.  `found` is false when there is no such file.
    struct Read {
        bool found = false;
        std::vector<std::uint8_t> bytes;
        std::string problem;  // why it was not read, when it was found
    };
    Read read(const std::string& name, std::size_t maxBytes) const;

private:
    TrustedFolder(std::filesystem::path path, int handle) : path_(std::move(path)), handle_(handle) { }
    std::filesystem::path path_;
    int handle_ = -1;  // an open descriptor on POSIX systems; unused on Windows
};

}  // namespace lex
