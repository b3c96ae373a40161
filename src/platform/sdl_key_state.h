// The key-state query over SDL2's keyboard state.
#pragma once

#include "input/controller.h"
#include "input/virtual_keys.h"

namespace platform {

// Reads SDL's keyboard state as the event loop last brought it up to date (right before the
// tick that asks).
// The letter, digit and punctuation keys are found by the label on the user's layout, the
// others (arrows, modifiers, function keys, the keypad) by position.
// Needs SDL's video subsystem and a window: SDL clears its keyboard state when the window
// loses the focus, so keys count only while the window has it.
class SdlKeyState : public KeyState {
public:
    std::int16_t query(int virtualKey) override;
};

// The SDL scancode of the key a virtual-key code names on the current layout, for every key
// input/key_names.h names; 0 (no key) for any other code.
int scancodeOf(int virtualKey);

}  // namespace platform
