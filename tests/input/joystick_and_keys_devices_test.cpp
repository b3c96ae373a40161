// The controller with several devices: which one is used at start-up and as devices are
// plugged in and pulled out, hats and D-pads beside the stick, and the button map.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "input/joystick_and_keys.h"
#include "input/controller_buttons.h"
#include "support/controller_fakes.h"

namespace {

constexpr std::uint32_t kMid = 32768, kMax = 65535;

const InputDevice kStick{"Arcade stick", 8, false};
const InputDevice kPad{"Pad", 15, true};
const InputDevice kAccelerometer{"Motion sensors", 0, false};

struct Rig {
    fakes::Joysticks joysticks;
    fakes::Keys keys;
    JoystickAndKeys controller;

    explicit Rig(const ButtonMap& map = {}) : controller(joysticks, keys, map) {}

    // Devices present at start-up, at ids 0, 1, …, their sticks at rest.
    void present(const std::vector<InputDevice>& devices) {
        for (const InputDevice& d : devices) {
            joysticks.devices[joysticks.ids].description = d;
            joysticks.devices[joysticks.ids].position = {kMid, kMid, 0, 0};
            ++joysticks.ids;
        }
        controller.setUp();
    }
    void at(unsigned id, JoystickPosition position) { joysticks.devices.at(id).position = position; }
};

struct ChoiceCase {
    std::string name;
    std::vector<InputDevice> devices;
    std::int32_t chosen;
};

class StartChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(StartChoice, TheFirstDeviceWithButtonsIsUsed) {
    Rig rig;
    rig.present(GetParam().devices);
    EXPECT_EQ(rig.controller.joystickId, GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, StartChoice,
    testing::Values(ChoiceCase{"AccelerometerBeforeTheStick", {kAccelerometer, kStick}, 1},
                    ChoiceCase{"StickBeforeThePad", {kStick, kPad}, 0},
                    ChoiceCase{"AccelerometerAlone", {kAccelerometer}, -1},
                    ChoiceCase{"TwoWithoutButtonsThenAPad", {kAccelerometer, {"Keyboard receiver", 0, false}, kPad}, 2}),
    [](const auto& info) { return info.param.name; });

// A device pushed wholly right-down with button 1 held, to tell which one a poll read.
JoystickPosition pushedRightDown() { return {kMax, kMax, 0, 0b1}; }

TEST(HotPlug, TheLatestPluggedIsUsedAndTheOneBeforeComesBack) {
    Rig rig;
    rig.present({kStick});
    ASSERT_EQ(rig.controller.joystickId, 0);

    struct Step {
        const char* what;
        std::function<void(fakes::Joysticks&)> change;
        std::int32_t inUse;
    };
    const Step steps[] = {
        {"a pad plugged in", [](fakes::Joysticks& j) { j.plug(1, kPad, pushedRightDown()); }, 1},
        {"an accelerometer plugged in", [](fakes::Joysticks& j) { j.plug(2, kAccelerometer, pushedRightDown()); }, 1},
        {"a second stick plugged in", [](fakes::Joysticks& j) { j.plug(3, kStick, pushedRightDown()); }, 3},
        {"the pad pulled out (not in use)", [](fakes::Joysticks& j) { j.pull(1); }, 3},
        {"the second stick pulled out", [](fakes::Joysticks& j) { j.pull(3); }, 0},
        {"the first stick pulled out", [](fakes::Joysticks& j) { j.pull(0); }, -1},
        {"a pad plugged in with nothing else", [](fakes::Joysticks& j) { j.plug(4, kPad, pushedRightDown()); }, 4},
    };
    for (const Step& step : steps) {
        step.change(rig.joysticks);
        const Poll poll = rig.controller.poll();
        EXPECT_EQ(rig.controller.joystickId, step.inUse) << step.what;
        const bool pushed = step.inUse > 0;  // the stick at start-up rests; the others push
        EXPECT_EQ(poll, pushed ? (Poll{1, 1, 1}) : Poll{}) << step.what;

        const std::vector<DeviceChange> told = rig.controller.takeDeviceChanges();
        ASSERT_EQ(told.size(), 1u) << step.what;
        EXPECT_EQ(told[0].inUse, step.inUse) << step.what;
    }
    EXPECT_TRUE(rig.controller.takeDeviceChanges().empty()) << "each change is told once";
}

// Plugged in and pulled out again between two polls: both are told, and the device, gone by
// the time the poll looks, is never used.
TEST(HotPlug, ChangesAreToldInOrderWithTheDevice) {
    Rig rig;
    rig.present({});
    ASSERT_EQ(rig.controller.joystickId, -1);
    rig.joysticks.plug(0, kPad);
    rig.joysticks.pull(0);
    rig.controller.poll();
    const std::vector<DeviceChange> told = rig.controller.takeDeviceChanges();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[0].added);
    EXPECT_EQ(told[0].device.name, "Pad");
    EXPECT_TRUE(told[0].device.gameController);
    EXPECT_EQ(told[0].inUse, -1);
    EXPECT_FALSE(told[1].added);
    EXPECT_EQ(told[1].id, 0u);
    EXPECT_EQ(told[1].inUse, -1);
}

// The first hat, or a game controller's D-pad, walks as the stick does and wins over it; the
// arrow keys win over both.
TEST(Hat, WalksAsTheStickAndWinsOverIt) {
    struct Case {
        const char* name;
        std::uint32_t x, y;
        std::int16_t hatHorizontal, hatVertical;
        std::set<int> keys;
        std::int16_t horizontal, vertical;
    };
    const Case cases[] = {
        {"hat left alone", kMid, kMid, -1, 0, {}, -1, 0},
        {"hat down alone", kMid, kMid, 0, 1, {}, 0, 1},
        {"hat up-right", kMid, kMid, 1, -1, {}, 1, -1},
        {"hat left beats stick right", kMax, kMid, -1, 0, {}, -1, 0},
        {"hat centred leaves the stick", kMax, 0, 0, 0, {}, 1, -1},
        {"left key beats hat right", kMid, kMid, 1, 0, {vk::kLeft}, -1, 0},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.present({kPad});
        JoystickPosition at{c.x, c.y, 0, 0};
        at.hatHorizontal = c.hatHorizontal;
        at.hatVertical = c.hatVertical;
        rig.at(0, at);
        rig.keys.held = c.keys;
        const Poll poll = rig.controller.poll();
        EXPECT_EQ(poll.horizontal, c.horizontal) << c.name;
        EXPECT_EQ(poll.vertical, c.vertical) << c.name;
    }
}

std::uint32_t controllerBit(std::string_view name) {
    for (std::size_t n = 0; n < kControllerButtonNames.size(); ++n)
        if (kControllerButtonNames[n] == name) return 1u << n;
    ADD_FAILURE() << "no controller button " << name;
    return 0;
}

TEST(ButtonMapping, DeviceButtonsBecomeTheHallsButtons) {
    ButtonMap owners;
    owners.joystickButtons = {{{7, 0}, {31}, {}, {40}}};
    owners.controllerButtons = {{{"start"}, {"b", "rightshoulder"}, {"no such button"}, {}}};
    struct Case {
        const char* name;
        const ButtonMap& map;
        std::uint32_t deviceButtons;
        bool gameController;
        std::int32_t hall;
    };
    const ButtonMap defaults;
    const Case cases[] = {
        {"default joystick buttons 0 to 3", defaults, 0b1111, false, 0b1111},
        {"default joystick buttons past 3 hold nothing", defaults, 0xFFFFFFF0u, false, 0},
        {"default controller A and B", defaults, controllerBit("a") | controllerBit("b"), true, 0b11},
        {"default controller X and Y", defaults, controllerBit("x") | controllerBit("y"), true, 0b1100},
        {"default controller start holds nothing", defaults, controllerBit("start"), true, 0},
        {"owner's joystick button 7", owners, 1u << 7, false, 0b1},
        {"owner's joystick button 0 too", owners, 1u << 0, false, 0b1},
        {"owner's joystick button 31", owners, 1u << 31, false, 0b10},
        {"owner's controller start", owners, controllerBit("start"), true, 0b1},
        {"owner's controller right shoulder", owners, controllerBit("rightshoulder"), true, 0b10},
        {"owner's map leaves A alone", owners, controllerBit("a"), true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hallButtons(c.deviceButtons, c.gameController, c.map), c.hall) << c.name;
}

TEST(ButtonMapping, TheControllerPollsThroughItsMap) {
    ButtonMap map;
    map.controllerButtons = {{{"a"}, {"start"}, {}, {}}};
    Rig rig(map);
    rig.present({kPad});
    JoystickPosition held{kMid, kMid, 0, controllerBit("start") | controllerBit("b")};
    held.gameController = true;
    rig.at(0, held);
    EXPECT_EQ(rig.controller.poll().buttons, 0b10);
}

}  // namespace
