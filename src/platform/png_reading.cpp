#include "platform/png_reading.h"

#include <fcntl.h>
#include <malloc.h>
#include <png.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/unique_fd.h"

namespace platform {

namespace {

// Ancillary chunks (text, colour profiles) are skipped; any one that still would take more
// than this is an error rather than memory: a small file cannot unpack into a large one.
constexpr png_alloc_size_t kLargestChunk = 1u << 20;

struct Input {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    char message[256] = "";
};

void onError(png_structp png, png_const_charp message) {
    auto* in = static_cast<Input*>(png_get_error_ptr(png));
    std::snprintf(in->message, sizeof in->message, "%s", message);
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* in = static_cast<Input*>(png_get_io_ptr(png));
    if (in->bytes.size() - in->at < length) png_error(png, "the file ends before the picture does");
    std::memcpy(out, in->bytes.data() + in->at, length);
    in->at += length;
}

// The whole file, or why not: only a regular file of at most the largest size.
std::string readFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    // Without waiting: a FIFO opened for reading would wait for a writer.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return std::string("cannot be opened: ") + std::strerror(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return std::string("cannot be read: ") + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "is a folder, not a picture";
    if (!S_ISREG(st.st_mode)) return "is not a regular file (a FIFO, a socket or a device)";
    if (std::uint64_t(st.st_size) > ui::kLargestPictureFile)
        return "is larger than " + std::to_string(ui::kLargestPictureFile >> 20) + " MB";
    bytes.resize(std::size_t(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::string("cannot be read: ") + std::strerror(errno);
        if (n == 0) break;
        got += std::size_t(n);
    }
    bytes.resize(got);
    return {};
}

// Decodes into `out` (RGB), or returns why not.
std::string decode(std::span<const std::uint8_t> bytes, ui::RgbPixels& out) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return "is not a PNG picture";
    // The size the header claims, said plainly when it is too large (libpng only finds the
    // header invalid).
    if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        const auto be32 = [&](std::size_t at) {
            return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
                   std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        };
        const std::uint32_t width = be32(16), height = be32(20);
        if (width > std::uint32_t(ui::kLargestPictureSide) || height > std::uint32_t(ui::kLargestPictureSide))
            return "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels: a picture is read up to " +
                   std::to_string(ui::kLargestPictureSide) + " pixels a side";
    }
    Input in{bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &in, onError, onWarning);
    if (!png) return "cannot be read: no memory";
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    std::vector<std::uint8_t> rgba;
    std::string problem;
    if (!info) {
        problem = "cannot be read: no memory";
    } else if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &in, readBytes);
        png_set_user_limits(png, ui::kLargestPictureSide, ui::kLargestPictureSide);
        png_set_chunk_malloc_max(png, kLargestChunk);
        png_set_chunk_cache_max(png, 128);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        // What libpng would pass over with a warning (a chunk past the limit, picture data
        // beyond the last row) makes the file unreadable: a bomb is passed over whole.
        png_set_benign_errors(png, 0);
        png_read_info(png, info);
        const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
        // Whatever the file holds becomes 8-bit red, green, blue and alpha.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        if (png_get_rowbytes(png, info) != std::size_t(width) * 4) png_error(png, "unexpected row layout");
        rgba.resize(std::size_t(width) * height * 4);
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba.data() + std::size_t(y) * width * 4;
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        out.width = int(width);
        out.height = int(height);
        // Laid over black (what shows through a transparent pixel is the screen's own black),
        // three bytes a pixel in the same buffer.
        std::uint8_t* d = rgba.data();
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            const unsigned a = rgba[i + 3];
            for (int k = 0; k < 3; ++k) *d++ = std::uint8_t((rgba[i + std::size_t(k)] * a + 127) / 255);
        }
        rgba.resize(std::size_t(width) * height * 3);
        out.bytes = std::move(rgba);
    } else {
        problem = std::string("is not a readable PNG picture: ") + (in.message[0] ? in.message : "broken");
        out = {};
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return problem;
}

}  // namespace

PngReader::PngReader() {
    // A fixed threshold: glibc would otherwise raise it to the size of each block freed, and
    // keep the next picture's buffers in its heap after they are freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void PngReader::readingThreadStarts() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

ui::PictureRead decodePng(std::span<const std::uint8_t> bytes) {
    ui::PictureRead r;
    r.error = decode(bytes, r.pixels);
    return r;
}

ui::PictureRead PngReader::read(const std::string& path) {
    ui::PictureRead r;
    std::vector<std::uint8_t> bytes;
    r.error = readFile(path, bytes);
    if (!r.error.empty()) return r;
    return decodePng(bytes);
}

}  // namespace platform
