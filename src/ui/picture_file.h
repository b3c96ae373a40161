// Reading a picture file: the hall asks, the platform reads (it alone holds a decoder), so the
// logic and its tests see only pixels or the reason there are none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// A picture as read from a file: red, green and blue bytes a pixel, row by row, no gaps.
struct RgbPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
    // The colour bytes of pixel (x, y).
    const std::uint8_t* at(int x, int y) const { return bytes.data() + (std::size_t(y) * width + x) * 3; }
};

// What reading a picture file gave: the pixels, or (error not empty) why there are none.
struct PictureRead {
    RgbPixels pixels;
    std::string error;
};

// The largest picture read: each side at most this many pixels, the file at most this many
// bytes. A larger one is passed over without being decoded.
inline constexpr int kLargestPictureSide = 4096;
inline constexpr std::uint64_t kLargestPictureFile = 32u << 20;

// Reads one picture file; may be asked from any thread, never waits on anything but the file
// itself (a FIFO or a device is refused, not opened for reading).
class PictureFileReader {
public:
    virtual ~PictureFileReader() = default;
    virtual PictureRead read(const std::string& path) = 0;
    // Called first on a thread that will read, before anything is read there: the platform
    // keeps the process's signals off it, for the thread that handles them.
    virtual void readingThreadStarts() {}
};

}  // namespace ui
