#include "platform/FolderLock.h"

#ifdef _WIN32
#include <cwctype>
#include <functional>
#include <string>

#include <windows.h>
#else
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace lex {

#ifdef _WIN32

// A mutex named after the folder: the system releases it when its holder
// ends, however it ends.
FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait)
{
    std::wstring key = folder.lexically_normal().wstring();
    for (wchar_t& c : key)
        c = wchar_t(std::towlower(c));
    const std::wstring name = L"Local\\Lexarbor-folder-" + std::to_wstring(std::hash<std::wstring>{}(key));
    mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex_)
        return;
    // WAIT_ABANDONED: its holder ended without letting go, and now this copy holds it.
    const DWORD got = WaitForSingleObject(mutex_, DWORD(wait.count()));
    if (got == WAIT_OBJECT_0 || got == WAIT_ABANDONED)
        return;
    busy_ = got == WAIT_TIMEOUT;
    CloseHandle(mutex_);
    mutex_ = nullptr;
}

FolderLock::~FolderLock()
{
    if (!mutex_)
        return;
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
}

#else

// A lock on the folder itself, so nothing is added to it; the system drops
// it when its holder ends, even by kill -9.
FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait)
{
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    // Asked again and again rather than waited for: a blocking wait has no
    // deadline, and restarts after a signal.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        if ((!held && errno != EINTR) || (held && std::chrono::steady_clock::now() >= deadline)) {
            busy_ = held;
            ::close(fd_);
            fd_ = -1;
            return;
        }
        if (held)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);  // and with it the lock
}

#endif

}  // namespace lex
