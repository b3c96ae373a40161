// Reading a PNG file (libpng) into colour bytes: palette, grey, alpha (laid over black),
// 16-bit and interlaced pictures alike. Only a regular file is read, opened without waiting
// (a FIFO, a device or a folder is refused, a link loop fails to open), and a picture larger
// than ui::kLargestPictureSide a side or ui::kLargestPictureFile bytes is refused from its
// header, before anything is decoded.
#pragma once

#include <cstdint>
#include <span>

#include "ui/picture_file.h"

namespace platform {

// The picture in a PNG file's bytes (held whole in memory), or why there is none.
ui::PictureRead decodePng(std::span<const std::uint8_t> bytes);

class PngReader : public ui::PictureFileReader {
public:
    // Large blocks of memory (a picture being decoded) are given back to the system as soon
    // as they are freed, so that only the scaled copies stay resident.
    PngReader();
    ui::PictureRead read(const std::string& path) override;
    // Blocks every signal on the reading thread: the program's handlers run on its main thread.
    void readingThreadStarts() override;
};

}  // namespace platform
