/*
 * Turns a device's button word into the hall's four-button mask, taking the bits to test from the
 * map's controller names or joystick numbers.
 */
#include "input/controller_buttons.h"

#include <algorithm>

namespace {

// Shifting a 32-bit word by a negative count or by 32 or more is undefined, so the range is tested
// first. The -1 of an unknown name thus reads as not held.
bool held(std::uint32_t word, int bit) { return bit >= 0 && bit < 32 && (word >> bit & 1u) != 0; }

// A name's place in the list is its bit: "x" is bit 2.
int controllerBit(const std::string& name) {
    const auto* at = std::find(kControllerButtonNames.begin(), kControllerButtonNames.end(), name);
    return at == kControllerButtonNames.end() ? -1 : int(at - kControllerButtonNames.begin());
}

}  // namespace

std::int32_t hallButtons(std::uint32_t deviceButtons, bool gameController, const ButtonMap& map) {
    std::int32_t mask = 0;
    for (int k = 0; k < 4; ++k) {
        const bool down =
            gameController
                ? std::any_of(map.controllerButtons[k].begin(), map.controllerButtons[k].end(),
                              [&](const std::string& name) { return held(deviceButtons, controllerBit(name)); })
                : std::any_of(map.joystickButtons[k].begin(), map.joystickButtons[k].end(),
                              [&](int button) { return held(deviceButtons, button); });
        if (down) mask |= 1 << k;
    }
    return mask;
}
