/*
 * Reads a file whole under a size limit, and renames one out of the way under a time-stamped name.
 * The reader checks in stages: the name itself, what it leads to, then the descriptor once open,
 * since the name can change hands between those calls. The two functions share no state, and each
 * reports failure as text for a message.
 */
#include "platform/state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/launch_log_file.h"
#include "platform/unique_fd.h"

namespace platform {

namespace {

// What a file of this kind is called in a message.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

std::optional<std::string> readStateFile(const std::filesystem::path& path, std::size_t mostBytes,
                                         std::string& problem) {
    problem.clear();
    // lstat looks at the name itself, so a link that leads nowhere counts as something there, not
    // as an absent file.
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno != ENOENT) problem = std::strerror(errno);
        return std::nullopt;
    }
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) {
        problem = S_ISLNK(link.st_mode) ? "it is a symbolic link that leads nowhere" : std::strerror(errno);
        return std::nullopt;
    }
    const std::string through = S_ISLNK(link.st_mode) ? "it is a symbolic link to " : "it is ";
    if (!S_ISREG(target.st_mode)) {
        problem = through + kindOf(target.st_mode);
        return std::nullopt;
    }
    const auto tooLarge = [&] { problem = "it is larger than " + std::to_string(mostBytes) + " bytes"; };
    if (std::uintmax_t(target.st_size) > mostBytes) {
        tooLarge();
        return std::nullopt;
    }
    // Never waits on open, should the name have become a FIFO or a device meanwhile.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    // Asked of the descriptor, so the answer holds for what is read below, whatever the name
    // points to by now.
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
        problem = through + kindOf(opened.st_mode);
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::strerror(errno);
            return std::nullopt;
        }
        // An empty file gives an empty string, not nullopt.
        if (n == 0) return text;
        text.append(buffer, std::size_t(n));
        // The file may have grown since its size was taken, so the bytes read are counted too.
        // With a limit of 100000, six full buffers (98304) pass and a seventh (114688) ends it.
        if (text.size() > mostBytes) {
            tooLarge();
            return std::nullopt;
        }
    }
}

std::string setStateFileAside(const std::filesystem::path& path, std::filesystem::path& asideAs) {
    const std::string base = path.string() + ".unreadable-" + logTime(std::chrono::system_clock::now());
    for (int n = 1; n < 1000; ++n) {
        asideAs = n == 1 ? base : base + "-" + std::to_string(n);
        struct stat taken {};
        // rename would silently replace a file of that name; lstat also counts a dangling link as
        // taken.
        if (::lstat(asideAs.c_str(), &taken) == 0) continue;
        if (::rename(path.c_str(), asideAs.c_str()) == 0) return "";
        return "cannot rename " + path.string() + " to " + asideAs.string() + ": " + std::strerror(errno);
    }
    return "cannot set " + path.string() + " aside: every name for it is taken";
}

}  // namespace platform
