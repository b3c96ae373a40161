// Any bytes as a PNG file: the reader must not crash nor take more than its limits allow, and
// a picture it reads has the size its bytes say.
#include <cstdlib>

#include "platform/png_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ui::PictureRead r = platform::decodePng({data, size});
    if (!r.error.empty()) {
        if (!r.pixels.bytes.empty()) std::abort();
        return 0;
    }
    if (r.pixels.width < 1 || r.pixels.height < 1 || r.pixels.width > ui::kLargestPictureSide ||
        r.pixels.height > ui::kLargestPictureSide)
        std::abort();
    if (r.pixels.bytes.size() != std::size_t(r.pixels.width) * std::size_t(r.pixels.height) * 3) std::abort();
    return 0;
}
