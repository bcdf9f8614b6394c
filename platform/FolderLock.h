#pragma once
// Two copies of the program may share the program's folder (a student who
// starts it twice).  Each holds the folder from a movie file's write to its
// removal, so neither ever removes the file the other is about to read.

#include <chrono>
#include <filesystem>

namespace lex {

class FolderLock {
public:
    // Waits until no other copy holds `folder`, but no longer than `wait`:
    // a copy that is stopped or hung while holding it must not stop this one.
    // A folder that cannot be opened is not held: writing into it reports why.
    FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another copy still held the folder when the wait ran out.
    bool busy() const { return busy_; }

private:
    bool busy_ = false;
#ifdef _WIN32
    void* mutex_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace lex
