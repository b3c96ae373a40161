#include "platform/sdl_key_state.h"

#include <utility>

#include <SDL.h>

namespace platform {

namespace {

// The keys found by where they are on the keyboard.
struct PlacedKey {
    int virtualKey;
    SDL_Scancode scancode;
};

constexpr PlacedKey kPlacedKeys[] = {
    {vk::kLeft, SDL_SCANCODE_LEFT},
    {vk::kUp, SDL_SCANCODE_UP},
    {vk::kRight, SDL_SCANCODE_RIGHT},
    {vk::kDown, SDL_SCANCODE_DOWN},
    {vk::kBackspace, SDL_SCANCODE_BACKSPACE},
    {vk::kTab, SDL_SCANCODE_TAB},
    {vk::kReturn, SDL_SCANCODE_RETURN},
    {vk::kPause, SDL_SCANCODE_PAUSE},
    {vk::kCapsLock, SDL_SCANCODE_CAPSLOCK},
    {vk::kEscape, SDL_SCANCODE_ESCAPE},
    {vk::kSpace, SDL_SCANCODE_SPACE},
    {vk::kPageUp, SDL_SCANCODE_PAGEUP},
    {vk::kPageDown, SDL_SCANCODE_PAGEDOWN},
    {vk::kEnd, SDL_SCANCODE_END},
    {vk::kHome, SDL_SCANCODE_HOME},
    {vk::kPrintScreen, SDL_SCANCODE_PRINTSCREEN},
    {vk::kInsert, SDL_SCANCODE_INSERT},
    {vk::kDelete, SDL_SCANCODE_DELETE},
    {vk::kLeftGui, SDL_SCANCODE_LGUI},
    {vk::kRightGui, SDL_SCANCODE_RGUI},
    {vk::kApplication, SDL_SCANCODE_APPLICATION},
    {vk::kKeypadMultiply, SDL_SCANCODE_KP_MULTIPLY},
    {vk::kKeypadPlus, SDL_SCANCODE_KP_PLUS},
    {vk::kKeypadMinus, SDL_SCANCODE_KP_MINUS},
    {vk::kKeypadPeriod, SDL_SCANCODE_KP_PERIOD},
    {vk::kKeypadDivide, SDL_SCANCODE_KP_DIVIDE},
    {vk::kNumLock, SDL_SCANCODE_NUMLOCKCLEAR},
    {vk::kScrollLock, SDL_SCANCODE_SCROLLLOCK},
    {vk::kLeftShift, SDL_SCANCODE_LSHIFT},
    {vk::kRightShift, SDL_SCANCODE_RSHIFT},
    {vk::kLeftCtrl, SDL_SCANCODE_LCTRL},
    {vk::kRightCtrl, SDL_SCANCODE_RCTRL},
    {vk::kLeftAlt, SDL_SCANCODE_LALT},
    {vk::kRightAlt, SDL_SCANCODE_RALT},
};

// The keys found by the character they type on the user's layout.
struct LabelledKey {
    int virtualKey;
    SDL_Keycode key;
};

constexpr LabelledKey kLabelledKeys[] = {
    {vk::kSemicolon, SDLK_SEMICOLON}, {vk::kEquals, SDLK_EQUALS},         {vk::kComma, SDLK_COMMA},
    {vk::kMinus, SDLK_MINUS},         {vk::kPeriod, SDLK_PERIOD},         {vk::kSlash, SDLK_SLASH},
    {vk::kBackquote, SDLK_BACKQUOTE}, {vk::kLeftBracket, SDLK_LEFTBRACKET}, {vk::kBackslash, SDLK_BACKSLASH},
    {vk::kRightBracket, SDLK_RIGHTBRACKET}, {vk::kQuote, SDLK_QUOTE},
};

}  // namespace

int scancodeOf(int virtualKey) {
    for (const PlacedKey& k : kPlacedKeys)
        if (k.virtualKey == virtualKey) return k.scancode;
    if (virtualKey >= vk::kKeypad0 && virtualKey <= vk::kKeypad0 + 9)
        return virtualKey == vk::kKeypad0 ? SDL_SCANCODE_KP_0 : SDL_SCANCODE_KP_1 + (virtualKey - vk::kKeypad0 - 1);
    if (virtualKey >= vk::kF1 && virtualKey <= vk::kF1 + 11) return SDL_SCANCODE_F1 + (virtualKey - vk::kF1);
    if (virtualKey >= vk::kF1 + 12 && virtualKey <= vk::kF24) return SDL_SCANCODE_F13 + (virtualKey - vk::kF1 - 12);
    // Letters, digits and punctuation go by what the key shows on the user's layout, so "Z"
    // is the key labelled Z on a German keyboard too.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return SDL_GetScancodeFromKey(SDL_Keycode(SDLK_a + (virtualKey - 'A')));
    if (virtualKey >= '0' && virtualKey <= '9')
        return SDL_GetScancodeFromKey(SDL_Keycode(SDLK_0 + (virtualKey - '0')));
    for (const LabelledKey& k : kLabelledKeys)
        if (k.virtualKey == virtualKey) return SDL_GetScancodeFromKey(k.key);
    return SDL_SCANCODE_UNKNOWN;
}

static_assert(SdlKeyState::kScancodes == SDL_NUM_SCANCODES);

SdlKeyState::SdlKeyState() { SDL_AddEventWatch(&SdlKeyState::noteRelease, this); }

SdlKeyState::~SdlKeyState() { SDL_DelEventWatch(&SdlKeyState::noteRelease, this); }

// Called as each event is queued, on the thread that pumps the display's events.
int SdlKeyState::noteRelease(void* self, SDL_Event* event) {
    if (event->type == SDL_KEYUP) {
        const int scancode = event->key.keysym.scancode;
        if (scancode > SDL_SCANCODE_UNKNOWN && scancode < kScancodes)
            static_cast<SdlKeyState*>(self)->letGo_[std::size_t(scancode)] = true;
    }
    return 1;
}

bool SdlKeyState::letGoSinceAsked(int virtualKey) {
    const int scancode = scancodeOf(virtualKey);
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= kScancodes) return false;
    return std::exchange(letGo_[std::size_t(scancode)], false);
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
