// What wakes the event loop from rest beside the display: input that reaches the program by
// another way (the joysticks' device files). The loop rests only while every such source can
// wake it.
#pragma once

#include <vector>

namespace platform {

class InputWake {
public:
    virtual ~InputWake() = default;
    // Whether the loop may rest now: every source that gives input can wake it.
    virtual bool canWake() = 0;
    // The descriptors to wait on at rest, each readable when its source has news.
    virtual std::vector<int> fds() = 0;
    // After a rest: takes what the descriptors have, so they are not left readable. Whether
    // any had something (input, or a device plugged in or pulled out).
    virtual bool woke() = 0;
};

}  // namespace platform
