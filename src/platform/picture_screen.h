// A picture shown in the window while the program is busy before the hall opens (the first
// start's progress): presented whole, and the window manager answered meanwhile.
#pragma once

#include "platform/window.h"
#include "ui/picture.h"

namespace platform {

// Shows `picture` (the window's frame size) in `window`, which is shown already.
void presentPicture(Window& window, const ui::Picture& picture);

}  // namespace platform
