// The program's own error window: the caption "KELDORA", the message wrapped to the window's
// width and an OK button, drawn with the hall's fonts and compositor, so it shows on any X
// display (it needs no X core fonts and no helper program).
#pragma once

#include <string>

#include "input/button_map.h"
#include "ui/text.h"

namespace platform {

class Window;

// The font of the message and the button.
ui::Font errorWindowFont();

// Shows `message` centred over `parent` when that is shown (else on the screen; over a hall in
// full screen, magnified as the hall is) and waits until the user dismisses it: Return,
// Escape, Space, a click on OK, the keys and device buttons that are the hall's buttons 1 and
// 2 in `buttons` (named under the message when they are not the hall's own keys), or the
// window's close button. A termination signal ends the wait too, and stays pending
// for the event loop; so does the display's going away (then nothing is shown at all). Input meant for other windows meanwhile is dropped; their other events
// are kept. When the window cannot be shown (no usable font, say), one line on standard error
// says why.
void showErrorWindow(Window* parent, ui::TextRasterizer& text, const std::string& message,
                     const ButtonMap& buttons = {});

// One line on standard error, then the error window.
void reportError(Window* parent, ui::TextRasterizer& text, const std::string& message, const ButtonMap& buttons = {});

}  // namespace platform
