// Joystick and keys: one joystick and the keyboard polled into a direction pair and a button
// mask, one source of the hall's polls, with the keys a button map names. The platform's
// joystick and key-state queries sit behind two small seams.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "input/button_map.h"
#include "input/held_over_buttons.h"
#include "input/input_device.h"
#include "input/poll_source.h"

// The position record a joystick read fills in (only the fields read are named).
struct JoystickPosition {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t z = 0;
    std::uint32_t buttons = 0;  // bit n set while button n+1 is held
    // The first hat, or a game controller's D-pad: -1 left or up, +1 right or down, 0 neither.
    std::int16_t hatHorizontal = 0;
    std::int16_t hatVertical = 0;
    // The button word is a game controller's, bit n the button kControllerButtonNames[n]
    // (controller_buttons.h); otherwise bit n is the joystick's button n+1.
    bool gameController = false;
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
    // What the device at `id` is; 0 on success. A device that cannot be described is taken
    // for one with buttons.
    virtual unsigned describe(unsigned /*id*/, InputDevice& /*device*/) { return 1; }
    // The devices plugged in (each at a new id past the others) and pulled out since the last
    // call, in the order it happened.
    virtual std::vector<DeviceChange> changes() { return {}; }
};

// The platform's key-state query: negative (top bit set) while the key is held right now.
class KeyState {
public:
    virtual ~KeyState() = default;
    virtual std::int16_t query(int virtualKey) = 0;
    // Whether the key went up since this was last asked of it, whatever it is now (a key let
    // go and pressed again between two polls); a platform that cannot tell says no.
    virtual bool letGoSinceAsked(int /*virtualKey*/) { return false; }
};

class JoystickAndKeys : public PollSource {
public:
    // How far inside each end of an axis a push begins (with the usual 0..65535 range the
    // middle half of the stick's travel is still).
    static constexpr std::int32_t kDeadZone = 16384;

    // `map` says which keys and which of the devices' buttons are the hall's (by default its
    // own).
    JoystickAndKeys(Joystick& joystick, KeyState& keys, ButtonMap map = {})
        : buttonMap(std::move(map)), joystick_(&joystick), keys_(&keys) {}

    // What start-up does: finds the joystick with the dead zone.
    InputSetUp setUp() override {
        findJoystick(kDeadZone);
        return {joystickId, xLow, xHigh, yLow, yHigh};
    }

    // The first id that answers a position read and is not a device without buttons.
    void findJoystick(std::int32_t margin);
    // The stick's direction pair (a hat or D-pad held wins over the stick) and buttons, with
    // the direction keys and button keys held overriding them. Devices plugged in or pulled out
    // since the last poll are followed first: one plugged in with buttons is used from then on
    // (the most recently plugged wins); when the one in use is pulled out, the one plugged in
    // before it that is still there takes over, else the first at start-up that answers.
    // Buttons held over (ignoreHeldButtons) read as let go until let go.
    Poll poll() override;
    std::vector<DeviceChange> takeDeviceChanges() override;
    void ignoreHeldButtons() override { heldOver_.holdOver(); }

    // Module state; every value starts at 0.
    std::int32_t joystickId = 0;
    std::int32_t xHigh = 0;
    std::int32_t xLow = 0;
    std::int32_t yHigh = 0;
    std::int32_t yLow = 0;

    // The keys polled for the directions and the buttons, and the devices' buttons.
    ButtonMap buttonMap;

private:
    void followDeviceChanges();
    // Uses the device at `id` when its position and its range can be read.
    bool use(unsigned id);
    // The positions past which the axes push: the margin inside each end of the range.
    void setThresholds(const JoystickRange& caps);
    bool withoutButtons(unsigned id);

    Joystick* joystick_;
    KeyState* keys_;
    std::int32_t margin_ = kDeadZone;
    std::vector<unsigned> pluggedLater_;  // ids plugged in after start-up and still there, oldest first
    std::vector<DeviceChange> changes_;   // not yet taken
    HeldOverButtons heldOver_;
};
