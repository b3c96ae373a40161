// The input seam: whatever answers the hall's polls. Joystick and keys (a joystick and the keyboard
// beside it) is one source; a replay answers with the recorded polls. Other devices, or a
// key map in front of a source, answer through the same two calls.
#pragma once

#include <cstdint>
#include <vector>

#include "input/input_device.h"
#include "input/poll.h"

// What a source found at start-up, as the trace's start record keeps it: the joystick's id
// (-1 none, -2 one whose range could not be read) and the positions past which its axes push.
struct InputSetUp {
    std::int32_t joystickId = 0;
    std::int32_t xLow = 0;
    std::int32_t xHigh = 0;
    std::int32_t yLow = 0;
    std::int32_t yHigh = 0;
};

class PollSource {
public:
    virtual ~PollSource() = default;
    // Once, at start-up, before the first poll.
    virtual InputSetUp setUp() = 0;
    // The input right now.
    virtual Poll poll() = 0;
    // The devices plugged in or pulled out that the polls since the last call have noticed.
    virtual std::vector<DeviceChange> takeDeviceChanges() { return {}; }
    // The buttons held now were held for something else (leaving a game): the polls read them
    // as let go until each is let go, so they do nothing more in the hall. A source that
    // answers with polls already read so (a replay) has nothing to do.
    virtual void ignoreHeldButtons() {}
};
