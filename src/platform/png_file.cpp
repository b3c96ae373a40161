#include "platform/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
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

// Writes the file beside the target, then renames it over the target.
std::string writeFile(const std::string& path, int width, int height, const std::vector<ui::Rgb>* palette,
                      const std::function<void(int y, std::uint8_t* bytes)>& row) {
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return path + ": cannot be written: " + std::strerror(errno);
    WriteError error;
    const bool encoded = encode(file, width, height, palette, row, error);
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        std::remove(temporary.c_str());
        return path + ": cannot be written: " + (error.message[0] ? error.message : std::strerror(errno));
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        std::remove(temporary.c_str());
        return path + ": cannot be written: " + why;
    }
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
