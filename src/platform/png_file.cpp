#include "platform/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace platform::png_file {

namespace {

struct WriteError {
    char message[256] = "";
};

void onError(png_structp png, png_const_charp message) {
    auto* error = static_cast<WriteError*>(png_get_error_ptr(png));
    std::snprintf(error->message, sizeof error->message, "%s", message);
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

// Writes the rows into an open file: RGB rows, or rows of indices into `palette` when one is
// given. False with `error` filled in when libpng fails.
bool encode(std::FILE* file, int width, int height, const std::vector<ui::Rgb>* palette,
            const std::function<void(int, std::uint8_t*)>& row, WriteError& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> bytes(std::size_t(width) * (palette ? 1 : 3));
    std::vector<png_color> colours;
    if (palette)
        for (const ui::Rgb& c : *palette) colours.push_back(png_color{c.r, c.g, c.b});
    bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        // The hall is mostly flat colour: the fastest compression, each row taken as the
        // difference to the row above, keeps it small at a fraction of the default's time.
        png_set_compression_level(png, 1);
        png_set_filter(png, 0, PNG_FILTER_UP);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                     palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (palette) png_set_PLTE(png, info, colours.data(), int(colours.size()));
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            row(y, bytes.data());
            png_write_row(png, bytes.data());
        }
        png_write_end(png, info);
        ok = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}

// Why the picture may not go to `path`, or "": only a regular file or a new name is replaced.
// A device, FIFO, socket or folder (also behind a link) is not a picture's place, and a
// rename would put the picture where it stood.
std::string targetProblem(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    const char* what = S_ISDIR(st.st_mode)                          ? "a folder"
                       : S_ISFIFO(st.st_mode)                        ? "a FIFO"
                       : S_ISSOCK(st.st_mode)                        ? "a socket"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                      : "not a regular file";
    return path + ": is " + what + ": the picture goes only to a regular file or a new name";
}

// Standard output, when it is no terminal.
std::string writeToStandardOutput(int width, int height, const std::vector<ui::Rgb>* palette,
                                  const std::function<void(int y, std::uint8_t* bytes)>& row) {
    if (::isatty(STDOUT_FILENO))
        return "standard output is a terminal: send the picture to a file or a pipe (-o - | ...)";
    const int fd = ::dup(STDOUT_FILENO);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!file) {
        if (fd >= 0) ::close(fd);
        return std::string("standard output cannot be written: ") + std::strerror(errno);
    }
    WriteError error;
    const bool encoded = encode(file, width, height, palette, row, error);
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed)
        return std::string("standard output cannot be written: ") +
               (error.message[0] ? error.message : std::strerror(errno));
    return {};
}

// A file of a fresh name in the target's folder, made by this process alone (never through
// a link: the name must be new); removed unless kept.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) {
        const std::filesystem::path folder = std::filesystem::path(target).parent_path();
        name_ = ((folder.empty() ? std::filesystem::path(".") : folder) / ".keldora-picture-XXXXXX").string();
        const int fd = ::mkostemp(name_.data(), O_CLOEXEC);
        if (fd < 0) {
            name_.clear();
            return;
        }
        // As a file made by open(2) would be: mkostemp gives 0600.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        file_ = ::fdopen(fd, "wb");
        if (!file_) ::close(fd);
    }
    ~TemporaryFile() {
        if (file_) std::fclose(file_);
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    std::FILE* file() const { return file_; }
    const std::string& name() const { return name_; }
    bool close() {
        const bool ok = std::fclose(file_) == 0;
        file_ = nullptr;
        return ok;
    }
    void keep() { name_.clear(); }

private:
    std::string name_;
    std::FILE* file_ = nullptr;
};

// Writes the picture into a fresh file beside the target, then renames it over the target:
// the target is the picture or what it was before, and no other file is touched. "-" is
// standard output.
std::string writeFile(const std::string& path, int width, int height, const std::vector<ui::Rgb>* palette,
                      const std::function<void(int y, std::uint8_t* bytes)>& row) {
    if (path == "-") return writeToStandardOutput(width, height, palette, row);
    if (std::string problem = targetProblem(path); !problem.empty()) return problem;
    TemporaryFile temporary(path);
    if (!temporary.file()) return path + ": cannot be written: " + std::strerror(errno);
    WriteError error;
    const bool encoded = encode(temporary.file(), width, height, palette, row, error);
    if (!temporary.close() || !encoded)
        return path + ": cannot be written: " + (error.message[0] ? error.message : std::strerror(errno));
    // The target may have changed while the picture was made.
    if (std::string problem = targetProblem(path); !problem.empty()) return problem;
    if (::rename(temporary.name().c_str(), path.c_str()) != 0)
        return path + ": cannot be written: " + std::strerror(errno);
    temporary.keep();
    return {};
}

}  // namespace

std::string writeRows(const std::string& path, int width, int height,
                      const std::function<void(int y, std::uint8_t* rgb)>& row) {
    return writeFile(path, width, height, nullptr, row);
}

std::string writeIndexedRows(const std::string& path, int width, int height, const std::vector<ui::Rgb>& palette,
                             const std::function<void(int y, std::uint8_t* indices)>& row) {
    if (palette.empty() || palette.size() > 256) return path + ": cannot be written: a palette holds 1 to 256 colours";
    return writeFile(path, width, height, &palette, row);
}

std::string write(const std::string& path, int width, int height, const std::function<ui::Rgb(int, int)>& pixel) {
    return writeRows(path, width, height, [&](int y, std::uint8_t* d) {
        for (int x = 0; x < width; ++x) {
            const ui::Rgb c = pixel(x, y);
            *d++ = c.r, *d++ = c.g, *d++ = c.b;
        }
    });
}

bool writePicture(const ui::Picture& picture, const std::string& path, const char* tool) {
    const std::string error =
        write(path, picture.width(), picture.height(), [&](int x, int y) { return picture.rgb(x, y); });
    if (!error.empty()) std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
    return error.empty();
}

}  // namespace platform::png_file
