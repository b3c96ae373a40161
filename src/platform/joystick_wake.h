// The joysticks' side of the loop's rest. SDL reads a joystick only when it is pumped (it
// keeps no descriptor the loop could wait on), so the device files of the open joysticks are
// opened a second time, read only to be woken: every opening of an input device gets its own
// copy of the device's events, and SDL's are left alone. /dev/input is watched for devices
// plugged in or pulled out (or /dev for its making, where there is none yet). A device whose file cannot be opened (SDL does not tell it, or
// the program may not read it) keeps the ticks running, as does a device that came or went a
// moment ago until SDL has had the time to notice it.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input_wake.h"
#include "platform/sdl_joystick.h"
#include "platform/unique_fd.h"

namespace platform {

class JoystickWake : public InputWake {
public:
    // How long the ticks keep running after a device came or went, for SDL to notice it.
    static constexpr std::chrono::milliseconds kSettle{2000};

    explicit JoystickWake(const SdlJoystick& joystick);

    bool canWake() override;
    std::vector<int> fds() override;
    bool woke() override;

private:
    const SdlJoystick& joystick_;
    std::map<std::string, UniqueFd> files_;  // by device file; -1 where it could not be opened
    UniqueFd devices_;                       // the watch on /dev/input; -1: none
    std::optional<std::chrono::steady_clock::time_point> settledAt_;
};

}  // namespace platform
