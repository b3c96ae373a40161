#include "platform/sdl_key_state.h"

#include <utility>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/display_loss.h"

namespace platform {

namespace {

// The keys found by where they are on the keyboard, and their X keysyms for reading the whole
// keyboard through the display.
struct PlacedKey {
    int virtualKey;
    SDL_Scancode scancode;
    KeySym keysym;
};

constexpr PlacedKey kPlacedKeys[] = {
    {vk::kLeft, SDL_SCANCODE_LEFT, XK_Left},
    {vk::kUp, SDL_SCANCODE_UP, XK_Up},
    {vk::kRight, SDL_SCANCODE_RIGHT, XK_Right},
    {vk::kDown, SDL_SCANCODE_DOWN, XK_Down},
    {vk::kBackspace, SDL_SCANCODE_BACKSPACE, XK_BackSpace},
    {vk::kTab, SDL_SCANCODE_TAB, XK_Tab},
    {vk::kReturn, SDL_SCANCODE_RETURN, XK_Return},
    {vk::kPause, SDL_SCANCODE_PAUSE, XK_Pause},
    {vk::kCapsLock, SDL_SCANCODE_CAPSLOCK, XK_Caps_Lock},
    {vk::kEscape, SDL_SCANCODE_ESCAPE, XK_Escape},
    {vk::kSpace, SDL_SCANCODE_SPACE, XK_space},
    {vk::kPageUp, SDL_SCANCODE_PAGEUP, XK_Page_Up},
    {vk::kPageDown, SDL_SCANCODE_PAGEDOWN, XK_Page_Down},
    {vk::kEnd, SDL_SCANCODE_END, XK_End},
    {vk::kHome, SDL_SCANCODE_HOME, XK_Home},
    {vk::kPrintScreen, SDL_SCANCODE_PRINTSCREEN, XK_Print},
    {vk::kInsert, SDL_SCANCODE_INSERT, XK_Insert},
    {vk::kDelete, SDL_SCANCODE_DELETE, XK_Delete},
    {vk::kLeftGui, SDL_SCANCODE_LGUI, XK_Super_L},
    {vk::kRightGui, SDL_SCANCODE_RGUI, XK_Super_R},
    {vk::kApplication, SDL_SCANCODE_APPLICATION, XK_Menu},
    {vk::kKeypadMultiply, SDL_SCANCODE_KP_MULTIPLY, XK_KP_Multiply},
    {vk::kKeypadPlus, SDL_SCANCODE_KP_PLUS, XK_KP_Add},
    {vk::kKeypadMinus, SDL_SCANCODE_KP_MINUS, XK_KP_Subtract},
    {vk::kKeypadPeriod, SDL_SCANCODE_KP_PERIOD, XK_KP_Decimal},
    {vk::kKeypadDivide, SDL_SCANCODE_KP_DIVIDE, XK_KP_Divide},
    {vk::kNumLock, SDL_SCANCODE_NUMLOCKCLEAR, XK_Num_Lock},
    {vk::kScrollLock, SDL_SCANCODE_SCROLLLOCK, XK_Scroll_Lock},
    {vk::kLeftShift, SDL_SCANCODE_LSHIFT, XK_Shift_L},
    {vk::kRightShift, SDL_SCANCODE_RSHIFT, XK_Shift_R},
    {vk::kLeftCtrl, SDL_SCANCODE_LCTRL, XK_Control_L},
    {vk::kRightCtrl, SDL_SCANCODE_RCTRL, XK_Control_R},
    {vk::kLeftAlt, SDL_SCANCODE_LALT, XK_Alt_L},
    {vk::kRightAlt, SDL_SCANCODE_RALT, XK_Alt_R},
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

namespace {

// The X keysym of the key a virtual-key code names (letters, digits and punctuation by what
// they type on the current layout, as scancodeOf finds them); NoSymbol for any other code.
KeySym keysymOf(int virtualKey) {
    for (const PlacedKey& k : kPlacedKeys)
        if (k.virtualKey == virtualKey) return k.keysym;
    if (virtualKey >= vk::kKeypad0 && virtualKey <= vk::kKeypad0 + 9) return XK_KP_0 + KeySym(virtualKey - vk::kKeypad0);
    if (virtualKey >= vk::kF1 && virtualKey <= vk::kF24) return XK_F1 + KeySym(virtualKey - vk::kF1);
    if (virtualKey >= 'A' && virtualKey <= 'Z') return XK_a + KeySym(virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9') return XK_0 + KeySym(virtualKey - '0');
    // The punctuation's keycodes are their characters, which are their Latin-1 keysyms too.
    for (const LabelledKey& k : kLabelledKeys)
        if (k.virtualKey == virtualKey) return KeySym(k.key);
    return NoSymbol;
}

// Whether the key is down on the display's keyboard, whichever window has the focus.
bool heldOnTheDisplay(SDL_Window* window, int virtualKey) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (display_loss::happened() || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const KeySym keysym = keysymOf(virtualKey);
    const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (code == 0) return false;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    return (keys[code / 8] >> (code % 8)) & 1;
}

}  // namespace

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
    if (wholeKeyboardOf_) return heldOnTheDisplay(wholeKeyboardOf_, virtualKey) ? std::int16_t(0x8000) : 0;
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
