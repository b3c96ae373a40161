#include "platform/picture_screen.h"

#include <algorithm>

namespace platform {

void presentPicture(Window& window, const ui::Picture& picture) {
    ui::Frame frame(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y)
        std::copy_n(picture.row(y), picture.width(), frame.pixels.begin() + std::ptrdiff_t(y) * picture.width());
    window.present(frame, {ui::Rect{0, 0, picture.width(), picture.height()}});
}

}  // namespace platform
