/*
 * Holds an exclusive flock on a file in the data folder and remembers whether another game refused
 * it. Acquire sets that flag and Release clears it, while MaySave only reads it.
 */
#include "platform/storage/DataFolderLock.hpp"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/core/Log.hpp"

namespace {
constexpr mode_t kLockMode = 0644; // owner read/write, others read
int lockFd = -1;
std::atomic<bool> refused{false}; // read by service threads
} // namespace

bool DataFolderLock::Acquire(const std::string& folder)
{
    // An earlier lock goes first: flock treats a second open of the same file as a rival, even
    // within one process.
    Release();
    const std::string path = folder + "/" + kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockMode);
    if (fd < 0) {
        Log::Warning("Cannot make the lock file " + path + " (" + std::strerror(errno) +
                     "); a second game on this data folder would not be noticed");
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        // Failures other than a held lock leave saving allowed.
        if (!held) return true;
        refused = true;
        Log::Error("Another Snarewood is running on the data folder " + folder +
                   "; this one plays on but saves nothing (progress, options, best times) in this run");
        return false;
    }
    // Kept open, because closing the descriptor would drop the lock.
    lockFd = fd;
    return true;
}

bool DataFolderLock::MaySave() { return !refused; }

void DataFolderLock::Release()
{
    if (lockFd >= 0) ::close(lockFd);
    lockFd = -1;
    refused = false;
}
