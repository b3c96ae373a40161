// The key-state query over SDL2's keyboard state.
#pragma once

#include <array>

#include "input/joystick_and_keys.h"
#include "input/virtual_keys.h"

union SDL_Event;
struct SDL_Window;

namespace platform {

// Reads SDL's keyboard state as the event loop last brought it up to date (right before the
// tick that asks).
// The letter, digit and punctuation keys are found by the label on the user's layout, the
// others (arrows, modifiers, function keys, the keypad) by position.
// Needs SDL's video subsystem and a window: SDL clears its keyboard state when the window
// loses the focus, so keys count only while the window has it.
// The keys let go are noted as SDL takes their release from the display, whoever reads the
// event later (the event loop, or nobody while a game runs and the queue is dropped).
class SdlKeyState : public KeyState {
public:
    static constexpr int kScancodes = 512;  // SDL's count, checked where SDL is included

    SdlKeyState();
    ~SdlKeyState() override;
    SdlKeyState(const SdlKeyState&) = delete;
    SdlKeyState& operator=(const SdlKeyState&) = delete;

    std::int16_t query(int virtualKey) override;
    // While a game has the keyboard's focus SDL sees no key: with `window` given, query() asks
    // the display for the whole keyboard's state instead (X11's, no grab: the game still gets
    // every key), whichever window has the focus; nullptr: SDL's state again. A display that is
    // not X11 cannot tell, and no key reads as held.
    void readWholeKeyboard(SDL_Window* window) { wholeKeyboardOf_ = window; }
    bool letGoSinceAsked(int virtualKey) override;

private:
    static int noteRelease(void* self, SDL_Event* event);

    std::array<bool, kScancodes> letGo_{};  // by scancode, since last asked
    SDL_Window* wholeKeyboardOf_ = nullptr;
};

// The SDL scancode of the key a virtual-key code names on the current layout, for every key
// input/key_names.h names; 0 (no key) for any other code.
int scancodeOf(int virtualKey);

}  // namespace platform
