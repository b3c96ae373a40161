// The preview's PNG holds the frame's very pixels, each an N × N square at --scale N, whether
// the frame has few colours (written with a palette) or more than a palette holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hall_tool/hall_folder.h"
#include "hall_tool/preview.h"
#include "platform/png_file.h"
#include "support/png_picture.h"

namespace {

using hall_tool_test::ScratchDir;

const hall_tool::PngWriter kLibpng{platform::png_file::writeRows, platform::png_file::writeIndexedRows};

// A frame of `colours` different colours (1 to 65536), every one of them used.
ui::Frame frameOf(int colours) {
    ui::Frame frame(40, 30);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const std::uint32_t c = std::uint32_t(i * 7919 % std::size_t(colours));
        frame.pixels[i] = 0xFF000000u | (c & 0xFF) << 16 | (c >> 8) << 8 | (c * 37 & 0xFF);
    }
    return frame;
}

TEST(PreviewPng, EveryPixelOfTheFrameAtEachScale) {
    ScratchDir dir;
    // 1 colour, a full palette, one colour more than a palette holds, and many more.
    for (const int colours : {1, 256, 257, 1200}) {
        const ui::Frame frame = frameOf(colours);
        for (const int scale : {1, 3}) {
            const std::string path = dir.file("frame.png");
            ASSERT_EQ(hall_tool::writeFramePng(frame, scale, path, kLibpng), "");
            const test_support::PngPicture png = test_support::readPng(path);
            ASSERT_EQ(png.width, frame.width * scale) << colours << " colours, scale " << scale;
            ASSERT_EQ(png.height, frame.height * scale);
            int wrong = 0;
            for (int y = 0; y < png.height; ++y)
                for (int x = 0; x < png.width; ++x) wrong += !(png.at(x, y) == frame.rgb(x / scale, y / scale));
            EXPECT_EQ(wrong, 0) << colours << " colours, scale " << scale;
        }
    }
}

}  // namespace
