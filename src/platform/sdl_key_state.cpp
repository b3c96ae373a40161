#include "platform/sdl_key_state.h"

#include <SDL.h>

namespace platform {

int scancodeOf(int virtualKey) {
    switch (virtualKey) {
        case vk::kLeft: return SDL_SCANCODE_LEFT;
        case vk::kUp: return SDL_SCANCODE_UP;
        case vk::kRight: return SDL_SCANCODE_RIGHT;
        case vk::kDown: return SDL_SCANCODE_DOWN;
    }
    // Letters and digits go by what the key shows on the user's layout, so "Z" is the key
    // labelled Z on a German keyboard too.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return SDL_GetScancodeFromKey(SDL_Keycode(SDLK_a + (virtualKey - 'A')));
    if (virtualKey >= '0' && virtualKey <= '9')
        return SDL_GetScancodeFromKey(SDL_Keycode(SDLK_0 + (virtualKey - '0')));
    return SDL_SCANCODE_UNKNOWN;
}

std::int16_t SdlKeyState::query(int virtualKey) {
    const int scancode = scancodeOf(virtualKey);
    if (scancode == SDL_SCANCODE_UNKNOWN) return 0;
    // No pump here: the event loop drains the display right before every tick, so the state
    // is that of the moment the tick began (eight pumps a poll cost more than the tick).
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (scancode >= count || !state[scancode]) return 0;
    return std::int16_t(0x8000);
}

}  // namespace platform
