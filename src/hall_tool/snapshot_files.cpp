/*
 * Finds a set's PNG in the emulator's snapshot folder and copies one into the hall's picture
 * folder. The copy reads and checks the source in memory before it touches the hall, then writes a
 * temporary file and renames it over the target. A failed copy comes back as a text of path and
 * reason. Cleaning up looks for the same name prefix that copying gives its temporary files.
 */
#include "hall_tool/snapshot_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

namespace hall_tool {

namespace fs = std::filesystem;

namespace {

// The beginning of every PNG file.
constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};
// What the temporary files of a picture being copied are called, before a unique ending.
constexpr std::string_view kUnfinished = ".keldora-unfinished-";

bool isRegularPng(const fs::path& p) {
    std::error_code ec;
    return p.extension() == ".png" && fs::is_regular_file(p, ec);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string why(const std::string& path, const std::string& what) { return path + ": " + what; }
// Must run before any other call that can change errno.
std::string whyErrno(const std::string& path) { return why(path, std::strerror(errno)); }

// Writes all of `size` bytes, or says why not.
bool writeAll(int fd, const char* bytes, std::size_t size) {
    // A write may take fewer bytes than asked or be interrupted by a signal, so each round goes on
    // from where the last one stopped.
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= std::size_t(n);
    }
    return true;
}

}  // namespace

std::string pictureIn(const std::string& folder, const std::string& set) {
    if (folder.empty()) return {};
    const fs::path flat = fs::path(folder) / (set + ".png");
    if (isRegularPng(flat)) return flat.string();
    std::error_code ec;
    const fs::path own = fs::path(folder) / set;
    if (!fs::is_directory(own, ec)) return {};
    std::string first;
    // Directory order is unspecified, so the names are compared to make the choice repeatable. If
    // the folder can't be opened, the iterator equals the end and the result is empty.
    for (const fs::directory_entry& e : fs::directory_iterator(own, ec)) {
        const std::string name = e.path().filename().string();
        if (isRegularPng(e.path()) && (first.empty() || name < first)) first = name;
    }
    return first.empty() ? std::string() : (own / first).string();
}

std::string putPicture(const std::string& from, const std::string& hall, const std::string& set) {
    // Opened without waiting (a FIFO in the emulator's folder would hold it) and checked as
    // what it is once open.
    const Fd in(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) return whyErrno(from);
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) return whyErrno(from);
    if (!S_ISREG(st.st_mode)) return why(from, "not a regular file");
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (std::size_t(st.st_size) > kLargestPicture)
        return why(from, "larger than " + std::to_string(kLargestPicture >> 20) + " MiB");
    std::string bytes;
    bytes.resize(std::size_t(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(in.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return whyErrno(from);
        // The file became shorter after fstat; the resize below drops the part that was not read.
        if (n == 0) break;
        got += std::size_t(n);
    }
    bytes.resize(got);
    if (!std::string_view(bytes).starts_with(kPngSignature)) return why(from, "not a PNG picture");

    const fs::path pictures = fs::path(hall) / kHallPictures;
    std::error_code ec;
    // symlink_status doesn't follow links, so a dangling link counts as existing and is reported
    // instead of being passed to create_directory.
    if (!fs::is_directory(pictures, ec) && (fs::exists(fs::symlink_status(pictures, ec)) || !fs::create_directory(pictures, ec)))
        return why(pictures.string(), ec ? ec.message() : "not a folder");
    // In the same folder as the target, so the rename can replace the picture in one step.
    std::string temporary = (pictures / (std::string(kUnfinished) + set + "-XXXXXX")).string();
    const Fd out(::mkostemp(temporary.data(), O_CLOEXEC));
    if (out.get() < 0) return whyErrno(pictures.string());
    const std::string target = (pictures / (set + ".png")).string();
    std::string error;
    // mkostemp makes the file accessible to its owner alone, so the mode is widened before the
    // rename gives it its final name.
    if (!writeAll(out.get(), bytes.data(), bytes.size()) || ::fchmod(out.get(), 0644) != 0)
        error = whyErrno(target);
    else if (::rename(temporary.c_str(), target.c_str()) != 0)
        error = whyErrno(target);
    if (!error.empty()) ::unlink(temporary.c_str());
    return error;
}

void removeUnfinishedPictures(const std::string& hall) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(hall) / kHallPictures, ec))
        if (e.path().filename().string().starts_with(kUnfinished) && e.is_regular_file(ec)) fs::remove(e.path(), ec);
}

}  // namespace hall_tool
