#include "hall/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

std::size_t MemorySource::read(char* buffer, std::size_t size) {
    const std::size_t n = std::min(size, bytes_.size());
    if (n > 0) std::memcpy(buffer, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return n;
}

namespace {

// Why a file that is not a regular file cannot serve as one: a directory has nothing to read,
// and a FIFO, a socket or a device may never end or never answer.
const char* notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISFIFO(mode)) return "it is a FIFO, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (!S_ISREG(mode)) return "it is not a regular file";
    return nullptr;
}

}  // namespace

std::unique_ptr<FileSource> FileSource::open(const std::string& path, std::string& why) {
    // Non-blocking only for the open itself: a FIFO of that name with no writer would
    // otherwise hold start-up forever before it could be refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        const char* kind = ::stat(path.c_str(), &st) == 0 ? notAFile(st.st_mode) : nullptr;
        why = kind ? kind : std::strerror(error);  // a socket cannot be opened at all
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    if (const char* kind = notAFile(st.st_mode)) {
        why = kind;
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return std::unique_ptr<FileSource>(new FileSource(fd));
}

FileSource::~FileSource() { ::close(fd_); }

std::size_t FileSource::read(char* buffer, std::size_t size) {
    if (failed()) return 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) return std::size_t(n);
        if (errno == EINTR) continue;
        error_ = std::strerror(errno);
        return 0;
    }
}
