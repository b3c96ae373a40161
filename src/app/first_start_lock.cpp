#include "app/first_start_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FirstStartLock::FirstStartLock(const std::filesystem::path& hall) {
    const std::filesystem::path folder = hall.parent_path();
    // The folder's own lock: nothing is left behind, and no program the first start runs
    // holds it on (none is handed this descriptor).
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = "cannot open the folder " + folder.string() + ": " + std::strerror(errno);
        return;
    }
    int r;
    while ((r = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (r == 0) return;
    error_ = errno == EWOULDBLOCK ? "another first start is making the hall in " + hall.string() +
                                        "; try again when it has finished"
                                  : "cannot lock the folder " + folder.string() + ": " + std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
}

FirstStartLock::~FirstStartLock() {
    if (fd_ >= 0) ::close(fd_);
}
