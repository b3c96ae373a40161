#include "platform/sdl_joystick.h"

#include <SDL.h>

namespace platform {

namespace {

// The failure codes of the multimedia joystick functions, so a caller may tell them apart.
constexpr unsigned kNoDriver = 6;    // no joystick support at all
constexpr unsigned kBadId = 165;     // no such id
constexpr unsigned kUnplugged = 167; // the id's device is gone

constexpr std::uint32_t kAxisMax = 65535;

// SDL's -32768..32767 moved into 0..65535, the range the thresholds are made for.
std::uint32_t axisPosition(SDL_Joystick* stick, int axis) {
    if (axis >= SDL_JoystickNumAxes(stick)) return 32768;  // a missing axis rests in the middle
    return std::uint32_t(int(SDL_JoystickGetAxis(stick, axis)) + 32768);
}

}  // namespace

SdlJoystick::SdlJoystick() {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    initialised_ = true;
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) devices_.push_back(SDL_JoystickOpen(index));
}

SdlJoystick::~SdlJoystick() {
    if (!initialised_) return;
    for (SDL_Joystick* stick : devices_)
        if (stick) SDL_JoystickClose(stick);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

unsigned SdlJoystick::idCount() { return unsigned(devices_.size()); }

SDL_Joystick* SdlJoystick::attached(unsigned id) const {
    if (id >= devices_.size() || !devices_[id]) return nullptr;
    return SDL_JoystickGetAttached(devices_[id]) ? devices_[id] : nullptr;
}

unsigned SdlJoystick::readPosition(unsigned id, JoystickPosition& info) {
    if (!initialised_) return kNoDriver;
    if (id >= devices_.size()) return kBadId;
    // Brings the devices' state up to the moment of the poll, whether or not the event loop
    // has pumped since, and notices a device that has gone.
    SDL_JoystickUpdate();
    SDL_Joystick* stick = attached(id);
    if (!stick) return kUnplugged;
    info = JoystickPosition{};
    info.x = axisPosition(stick, 0);
    info.y = axisPosition(stick, 1);
    info.z = axisPosition(stick, 2);
    for (int button = 0; button < 4; ++button)
        if (SDL_JoystickGetButton(stick, button)) info.buttons |= 1u << button;
    return 0;
}

unsigned SdlJoystick::readRange(unsigned id, JoystickRange& caps) {
    if (!initialised_) return kNoDriver;
    if (id >= devices_.size()) return kBadId;
    if (!attached(id)) return kUnplugged;
    caps = JoystickRange{0, kAxisMax, 0, kAxisMax};
    return 0;
}

}  // namespace platform
