// The controller: one joystick and the keyboard polled into a direction pair and a button
// mask, one source of the hall's polls, with the keys a button map names. The platform's
// joystick and key-state queries sit behind two small seams.
#pragma once

#include <cstdint>
#include <utility>

#include "input/button_map.h"
#include "input/poll_source.h"

// The position record a joystick read fills in (only the fields read are named).
struct JoystickPosition {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t z = 0;
    std::uint32_t buttons = 0;  // bit n set while button n+1 is held
};

// The capabilities record: the axis ranges of a device.
struct JoystickRange {
    std::uint32_t xMin = 0;
    std::uint32_t xMax = 0;
    std::uint32_t yMin = 0;
    std::uint32_t yMax = 0;
};

// The platform's joystick query. A result of 0 is success, anything else a failure.
class Joystick {
public:
    virtual ~Joystick() = default;
    // How many joystick ids there are (ids 0..n-1; an id need not have a device behind it).
    virtual unsigned idCount() = 0;
    virtual unsigned readPosition(unsigned id, JoystickPosition& info) = 0;
    virtual unsigned readRange(unsigned id, JoystickRange& caps) = 0;
};

// The platform's key-state query: negative (top bit set) while the key is held right now.
class KeyState {
public:
    virtual ~KeyState() = default;
    virtual std::int16_t query(int virtualKey) = 0;
};

class Controller : public PollSource {
public:
    // How far inside each end of an axis a push begins (with the usual 0..65535 range the
    // middle half of the stick's travel is still).
    static constexpr std::int32_t kDeadZone = 16384;

    // With the hall's own keys unless a map says others.
    Controller(Joystick& joystick, KeyState& keys, ButtonMap map = {})
        : buttonMap(std::move(map)), joystick_(&joystick), keys_(&keys) {}

    // What start-up does: finds the joystick with the dead zone.
    InputSetUp setUp() override {
        findJoystick(kDeadZone);
        return {joystickId, xLow, xHigh, yLow, yHigh};
    }

    void findJoystick(std::int32_t margin);
    // The stick's direction pair and buttons, with the direction keys and button keys held
    // overriding them.
    Poll poll() override;

    // Module state; every value starts at 0.
    std::int32_t joystickId = 0;
    std::int32_t xHigh = 0;
    std::int32_t xLow = 0;
    std::int32_t yHigh = 0;
    std::int32_t yLow = 0;

    // The keys polled for the directions and the buttons.
    ButtonMap buttonMap;

private:
    Joystick* joystick_;
    KeyState* keys_;
};
