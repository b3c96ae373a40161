// Reading PNG files: every kind of picture the format holds gives its colours, and a file
// that is no picture, or not one to read, gives a reason and no waiting.
#include "platform/png_reading.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/files.h"
#include "ui/picture.h"

namespace {

// A PNG written through libpng: `rows` gives each row's bytes in the file's own layout.
void writePng(const std::string& path, int width, int height, int colourType, int depth, bool interlaced,
              const std::function<std::vector<std::uint8_t>(int y)>& rows,
              const std::vector<png_color>& palette = {}) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, depth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_write_info(png, info);
    std::vector<std::vector<std::uint8_t>> data;
    std::vector<png_bytep> pointers;
    for (int y = 0; y < height; ++y) data.push_back(rows(y));
    for (auto& r : data) pointers.push_back(r.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

std::string slurpBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A chunk with its length and check sum.
std::string chunk(const std::string& type, const std::string& data) {
    std::string out;
    const auto be32 = [&out](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out += char((v >> s) & 0xFF);
    };
    be32(std::uint32_t(data.size()));
    const std::string body = type + data;
    out += body;
    be32(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    return out;
}

std::string header(std::uint32_t width, std::uint32_t height) {
    std::string d;
    for (std::uint32_t v : {width, height})
        for (int s = 24; s >= 0; s -= 8) d += char((v >> s) & 0xFF);
    d += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", d);
}

std::string deflated(std::size_t zeros) {
    std::vector<std::uint8_t> in(zeros, 0);
    uLongf size = compressBound(uLong(in.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, in.data(), uLong(in.size()), 9);
    out.resize(size);
    return out;
}

TEST(PngReading, EveryKindOfPictureGivesItsColours) {
    kit::ScratchDir dir;
    struct Kind {
        const char* what;
        int colourType, depth;
        bool interlaced;
        std::function<std::vector<std::uint8_t>(int x)> pixel;  // the file's bytes of pixel x
        std::vector<png_color> palette;
    };
    // Column x of each picture is the colour expected(x); row 1 is the same as row 0.
    const auto expected = [](int x) {
        return x == 0 ? ui::Rgb{255, 0, 0} : x == 1 ? ui::Rgb{0, 0, 0} : ui::Rgb{128, 128, 128};
    };
    const Kind kinds[] = {
        {"RGB", PNG_COLOR_TYPE_RGB, 8, false,
         [&](int x) { const ui::Rgb c = expected(x); return std::vector<std::uint8_t>{c.r, c.g, c.b}; }, {}},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, [](int x) { return std::vector<std::uint8_t>{std::uint8_t(x)}; },
         {{255, 0, 0}, {0, 0, 0}, {128, 128, 128}}},
        {"16-bit interlaced", PNG_COLOR_TYPE_RGB, 16, true,
         [&](int x) {
             const ui::Rgb c = expected(x);
             return std::vector<std::uint8_t>{c.r, c.r, c.g, c.g, c.b, c.b};
         },
         {}},
        // Alpha is laid over black: full red, a transparent white, half-covering white.
        {"alpha", PNG_COLOR_TYPE_RGB_ALPHA, 8, false,
         [](int x) {
             return x == 0 ? std::vector<std::uint8_t>{255, 0, 0, 255}
                           : std::vector<std::uint8_t>{255, 255, 255, std::uint8_t(x == 1 ? 0 : 128)};
         },
         {}},
    };
    for (const Kind& k : kinds) {
        const std::string path = dir.file(std::string(k.what) + ".png");
        writePng(path, 3, 2, k.colourType, k.depth, k.interlaced, [&](int) {
            std::vector<std::uint8_t> row;
            for (int x = 0; x < 3; ++x) {
                const auto b = k.pixel(x);
                row.insert(row.end(), b.begin(), b.end());
            }
            return row;
        }, k.palette);
        const ui::PictureRead r = platform::PngReader().read(path);
        ASSERT_EQ(r.error, "") << k.what;
        ASSERT_EQ(r.pixels.width, 3) << k.what;
        ASSERT_EQ(r.pixels.height, 2) << k.what;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const std::uint8_t* p = r.pixels.at(x, y);
                EXPECT_EQ((ui::Rgb{p[0], p[1], p[2]}), expected(x)) << k.what << " at " << x << "," << y;
            }
    }
    // Grey, 16 bits deep, grows to three equal colour bytes.
    const std::string grey = dir.file("grey.png");
    writePng(grey, 2, 1, PNG_COLOR_TYPE_GRAY, 16, false, [](int) { return std::vector<std::uint8_t>{0, 0, 200, 7}; });
    const ui::PictureRead g = platform::PngReader().read(grey);
    ASSERT_EQ(g.error, "");
    EXPECT_EQ(std::vector<std::uint8_t>(g.pixels.bytes.begin(), g.pixels.bytes.end()),
              (std::vector<std::uint8_t>{0, 0, 0, 200, 200, 200}));
}

TEST(PngReading, APictureThatCannotBeReadGivesAReasonAtOnce) {
    kit::ScratchDir dir;
    const std::string good = dir.file("good.png");
    writePng(good, 64, 64, PNG_COLOR_TYPE_RGB, 8, false, [](int y) {
        std::vector<std::uint8_t> row(64 * 3);
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = std::uint8_t(i * 7 + std::size_t(y) * 13);
        return row;
    });
    const std::string whole = slurpBytes(good);
    struct Bad {
        const char* what;
        std::function<void(const std::string& path)> make;
        const char* reason;  // a part of the reason given
    };
    const Bad cases[] = {
        {"cut short", [&](const std::string& p) { kit::writeFile(p, whole.substr(0, whole.size() / 2)); }, "ends before"},
        {"not a PNG", [&](const std::string& p) { kit::writeFile(p, "GIF89a and then some"); }, "not a PNG"},
        {"empty", [&](const std::string& p) { kit::writeFile(p, ""); }, "not a PNG"},
        {"100000 x 100000 in its header",
         [&](const std::string& p) { kit::writeFile(p, header(100000, 100000) + chunk("IDAT", deflated(1000)) + chunk("IEND", "")); },
         "100000 x 100000 pixels"},
        {"a bomb: a text chunk unpacking to 16 MB",
         [&](const std::string& p) {
             kit::writeFile(p, header(1, 1) + chunk("zTXt", std::string("Comment\0\0", 9) + deflated(16u << 20)) +
                              chunk("IDAT", deflated(4)) + chunk("IEND", ""));
         },
         "PNG"},
        {"a bomb: picture data far beyond its rows",
         [&](const std::string& p) { kit::writeFile(p, header(1, 1) + chunk("IDAT", deflated(16u << 20)) + chunk("IEND", "")); },
         "PNG"},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "folder"},
        {"a link loop",
         [](const std::string& p) {
             std::filesystem::create_symlink(p + ".b", p);
             std::filesystem::create_symlink(p, p + ".b");
         },
         "symbolic links"},
        {"missing", [](const std::string&) {}, "No such file"},
    };
    for (const Bad& c : cases) {
        const std::string path = dir.file(std::string(c.what) + ".png");
        c.make(path);
        const auto began = std::chrono::steady_clock::now();
        const ui::PictureRead r = platform::PngReader().read(path);
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5)) << c.what;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
        EXPECT_TRUE(r.pixels.bytes.empty()) << c.what;
    }
    // Unreadable: only for a user the permission holds back.
    if (::geteuid() != 0) {
        const std::string locked = dir.file("locked.png");
        kit::writeFile(locked, whole);
        ::chmod(locked.c_str(), 0);
        EXPECT_NE(platform::PngReader().read(locked).error.find("Permission denied"), std::string::npos);
    }
    EXPECT_EQ(platform::PngReader().read(good).error, "") << "the fixture itself is a good picture";
}

}  // namespace
