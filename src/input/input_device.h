// What the platform tells of an input device, and of one plugged in or pulled out while the
// program runs (the trace records each such change).
#pragma once

#include <cstdint>
#include <string>

struct InputDevice {
    std::string name;
    int buttons = 0;              // how many buttons it has; one without any is never used
    bool gameController = false;  // read through a controller mapping (stick, D-pad, named buttons)
};

struct DeviceChange {
    bool added = false;       // plugged in; false: pulled out
    std::uint32_t id = 0;     // its joystick id
    InputDevice device;
    std::int32_t inUse = -1;  // the joystick id in use after the change (-1 none)
};
