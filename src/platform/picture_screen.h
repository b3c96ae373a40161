// A picture shown in the window while the program is busy before the hall opens (the first
// start's progress): presented whole. Showing it reads what the display sent meanwhile into
// Xlib's queue, so the window is to be serviced after it (endAskedWhileBlocked).
#pragma once

#include "platform/window.h"
#include "ui/picture.h"

namespace platform {

// Shows `picture` (the window's frame size) in `window`, which is shown already.
void presentPicture(Window& window, const ui::Picture& picture);

}  // namespace platform
