#include "platform/launch_log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/unique_fd.h"

namespace platform {

namespace {

std::string failure(const std::string& what, const std::filesystem::path& where) {
    return what + " " + where.string() + ": " + std::strerror(errno);
}

// Makes `folder` and each missing folder above it, 0700.
std::string makeFolders(const std::filesystem::path& folder) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return failure("cannot make the folder", made);
    }
    return "";
}

// Why the log's folder cannot be opened; a symbolic link in its place that leads nowhere (or not
// to a folder) is named as such.
std::string folderFailure(const std::filesystem::path& folder) {
    const int error = errno;
    char target[4096];
    const ssize_t n = ::readlink(folder.c_str(), target, sizeof target - 1);
    if (n < 0) {
        errno = error;
        return failure("cannot open the folder", folder);
    }
    target[n] = '\0';
    const std::string which = error == ENOENT ? "which is not there" : error == ENOTDIR ? "which is not a folder" : std::strerror(error);
    return "cannot open the folder " + folder.string() + ": it is a symbolic link to " + target + ", " + which;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

}  // namespace

namespace {

// The file `name` in keldora's state folder.
std::filesystem::path stateFile(const char* stateHome, const char* home, const char* name) {
    std::filesystem::path base;
    if (stateHome && stateHome[0] == '/') base = stateHome;
    else if (home && home[0] != '\0') base = std::filesystem::path(home) / ".local" / "state";
    else return {};
    return base / "keldora" / name;
}

}  // namespace

std::filesystem::path launchLogPath(const char* stateHome, const char* home) {
    return stateFile(stateHome, home, "last-game.log");
}

std::filesystem::path firstStartLogPath(const char* stateHome, const char* home) {
    return stateFile(stateHome, home, "first-start.log");
}

std::string writeLaunchLog(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path folder = path.parent_path();
    if (const std::string error = makeFolders(folder); !error.empty()) return error;
    // A link in the folder's place is followed: the user may keep the state elsewhere.
    const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return folderFailure(folder);

    const std::string name = path.filename().string();
    const std::string temporary = "." + name + "." + std::to_string(::getpid());
    ::unlinkat(dir.get(), temporary.c_str(), 0);  // one left by a run that died half-way
    UniqueFd file(::openat(dir.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0) return failure("cannot write", folder / temporary);
    const bool written = writeAll(file.get(), text);
    const int closed = ::close(file.release());
    if (!written || closed != 0) {
        const std::string error = failure("cannot write", folder / temporary);
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        return error;
    }
    // A rename replaces a symbolic link at the name; it never writes through it.
    if (::renameat(dir.get(), temporary.c_str(), dir.get(), name.c_str()) != 0) {
        const std::string error = failure("cannot replace", path);
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        return error;
    }
    return "";
}

std::string logTime(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace platform
