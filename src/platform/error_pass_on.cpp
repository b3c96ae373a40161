#include "platform/error_pass_on.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

namespace platform {
namespace {

// A description of standard error's own that never blocks, for a pipe or a terminal; -1 for
// anything else, or when none can be had.
int openOwnDescription() {
    struct stat status {};
    if (::fstat(STDERR_FILENO, &status) != 0 || !(S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))) return -1;
    return ::open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool isFile() {
    struct stat status {};
    return ::fstat(STDERR_FILENO, &status) == 0 && (S_ISREG(status.st_mode) || S_ISBLK(status.st_mode));
}

}  // namespace

ErrorPassOn::ErrorPassOn() : own_(openOwnDescription()) {}

std::size_t ErrorPassOn::writeNow(const char* bytes, std::size_t size) {
    const int fd = own_.get() >= 0 ? own_.get() : STDERR_FILENO;
    const bool waitsNever = own_.get() >= 0 || isFile();
    std::size_t done = 0;
    while (done < size) {
        std::size_t chunk = size - done;
        if (!waitsNever) {
            // Room for at least PIPE_BUF bytes is all a writable descriptor promises.
            pollfd room{fd, POLLOUT, 0};
            if (::poll(&room, 1, 0) != 1 || !(room.revents & POLLOUT)) break;
            if (chunk > PIPE_BUF) chunk = PIPE_BUF;
        }
        const ssize_t n = ::write(fd, bytes + done, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // full (EAGAIN), or gone: the rest is dropped
        done += std::size_t(n);
    }
    return done;
}

bool ErrorPassOn::noteWritten() {
    if (untold_ == 0) return true;
    const std::string note = "\nkeldora: " + std::to_string(untold_) +
                             " bytes of the game's standard error were dropped here: standard error took no more\n";
    if (writeNow(note.data(), note.size()) != note.size()) return false;
    untold_ = 0;
    return true;
}

void ErrorPassOn::write(const char* bytes, std::size_t size) {
    const std::size_t written = noteWritten() ? writeNow(bytes, size) : 0;
    dropped_ += size - written;
    untold_ += size - written;
}

void ErrorPassOn::finish() { noteWritten(); }

}  // namespace platform
