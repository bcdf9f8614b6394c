#pragma once
// Two copies of the program may share the program's folder (a student who
// starts it twice).  Each holds the folder from a movie file's write to its
// removal, so neither ever removes the file the other is about to read.

#include <filesystem>

namespace lex {

class FolderLock {
public:
    // Waits until no other copy holds `folder`.  A folder that cannot be
    // opened is not held: writing into it reports why.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
#ifdef _WIN32
    void* mutex_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace lex
