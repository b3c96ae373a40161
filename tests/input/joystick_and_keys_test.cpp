#include "input/joystick_and_keys.h"
#include "input/polled_input.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/controller_fakes.h"

namespace {

constexpr std::int32_t kMargin = JoystickAndKeys::kDeadZone;

struct Rig {
    fakes::Joysticks joysticks;
    fakes::Keys keys;
    JoystickAndKeys controller{joysticks, keys};
    PolledInput input{controller};

    // One device at id 0 with the common range, found by findJoystick.
    static Rig withStick() {
        Rig rig;
        rig.joysticks.ids = 1;
        rig.joysticks.devices[0] = {};
        rig.controller.findJoystick(kMargin);
        return rig;
    }
    void stick(std::uint32_t x, std::uint32_t y, std::uint32_t buttons = 0) {
        joysticks.devices.at(0).position = JoystickPosition{x, y, 0, buttons};
    }
};

// --- Discovery --------------------------------------------------------------------------

struct DiscoveryCase {
    std::string name;
    unsigned ids;
    std::vector<unsigned> answering;  // ids with a device
    bool capsFail;
    std::int32_t joystickId;
    std::vector<unsigned> probed;
};

class Discovery : public testing::TestWithParam<DiscoveryCase> {};

TEST_P(Discovery, PicksTheFirstAnsweringIdAndProbesNoFurther) {
    const auto& c = GetParam();
    Rig rig;
    rig.joysticks.ids = c.ids;
    for (unsigned id : c.answering) {
        fakes::Device d;
        if (c.capsFail) d.caps.reset();
        rig.joysticks.devices[id] = d;
    }
    // Values that discovery must leave alone when it finds no usable device.
    rig.controller.xLow = 1, rig.controller.xHigh = 2, rig.controller.yLow = 3,
    rig.controller.yHigh = 4;

    rig.controller.findJoystick(kMargin);

    EXPECT_EQ(rig.controller.joystickId, c.joystickId);
    EXPECT_EQ(rig.joysticks.positionReads, c.probed);
    if (c.joystickId < 0) {
        EXPECT_EQ(rig.controller.xLow, 1);
        EXPECT_EQ(rig.controller.xHigh, 2);
        EXPECT_EQ(rig.controller.yLow, 3);
        EXPECT_EQ(rig.controller.yHigh, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Joysticks, Discovery,
    testing::Values(
        DiscoveryCase{"NoIds", 0, {}, false, -1, {}},
        DiscoveryCase{"NoIdsEvenWithADeviceBehindId0", 0, {0}, false, -1, {}},
        DiscoveryCase{"IdsButNoDevice", 3, {}, false, -1, {0, 1, 2}},
        DiscoveryCase{"ThirdIdAnswers", 16, {2, 3}, false, 2, {0, 1, 2}},
        DiscoveryCase{"FirstIdAnswers", 4, {0, 1}, false, 0, {0}},
        DiscoveryCase{"DeviceBeyondTheIdCount", 2, {2}, false, -1, {0, 1}},
        DiscoveryCase{"CapabilitiesFail", 2, {1}, true, -2, {0, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(Discovery, ThresholdsComeFromEachAxisRangeInItsOwnOrder) {
    Rig rig;
    rig.joysticks.ids = 1;
    rig.joysticks.devices[0].caps = JoystickRange{100, 1100, 2000, 9000};
    rig.controller.findJoystick(300);
    EXPECT_EQ(rig.controller.joystickId, 0);
    EXPECT_EQ(rig.controller.xLow, 400);
    EXPECT_EQ(rig.controller.xHigh, 800);
    EXPECT_EQ(rig.controller.yLow, 2300);
    EXPECT_EQ(rig.controller.yHigh, 8700);
}

TEST(Discovery, CommonRangeLeavesTheMiddleHalfAsDeadZone) {
    Rig rig = Rig::withStick();
    EXPECT_EQ(rig.controller.xLow, 16384);
    EXPECT_EQ(rig.controller.xHigh, 49151);
    EXPECT_EQ(rig.controller.yLow, 16384);
    EXPECT_EQ(rig.controller.yHigh, 49151);
}

// A device may report any words at all; the thresholds stop at the limits of a signed 32-bit
// number rather than wrapping round to the far end.
TEST(Discovery, AxisEndsAtTheLimitsOfTheWordDoNotWrap) {
    Rig rig;
    rig.joysticks.ids = 1;
    rig.joysticks.devices[0].caps = JoystickRange{0x7FFFFFFFu, 0x80000000u, 0, 0};
    rig.controller.findJoystick(kMargin);
    EXPECT_EQ(rig.controller.xLow, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(rig.controller.xHigh, std::numeric_limits<std::int32_t>::min());

    rig.controller.findJoystick(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(rig.controller.yLow, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(rig.controller.yHigh, std::numeric_limits<std::int32_t>::max());
}

// --- Stick --------------------------------------------------------------------------------

struct AxisCase {
    std::uint32_t position;
    std::int16_t direction;
};

class Axis : public testing::TestWithParam<AxisCase> {};

TEST_P(Axis, ThresholdsAreStrict) {
    const auto& c = GetParam();
    Rig rig = Rig::withStick();

    rig.stick(c.position, 32768);
    rig.input.poll();
    EXPECT_EQ(rig.input.last().horizontal, c.direction) << "x = " << c.position;
    EXPECT_EQ(rig.input.last().vertical, 0);

    rig.stick(32768, c.position);
    rig.input.poll();
    EXPECT_EQ(rig.input.last().horizontal, 0);
    EXPECT_EQ(rig.input.last().vertical, c.direction) << "y = " << c.position;
}

INSTANTIATE_TEST_SUITE_P(Boundaries, Axis,
                         testing::Values(AxisCase{0, -1}, AxisCase{16383, -1}, AxisCase{16384, 0},
                                         AxisCase{32768, 0}, AxisCase{49151, 0},
                                         AxisCase{49152, 1}, AxisCase{65535, 1}));

TEST(Stick, ButtonWordComesAsItIs) {
    Rig rig = Rig::withStick();
    rig.stick(65535, 0, 0b1011);
    rig.input.poll();
    EXPECT_EQ(rig.input.last().horizontal, 1);
    EXPECT_EQ(rig.input.last().vertical, -1);
    EXPECT_EQ(rig.input.last().buttons, 11);
}

TEST(Stick, NarrowRangeNeverPushesButItsButtonsWork) {
    Rig rig;
    rig.joysticks.ids = 1;
    rig.joysticks.devices[0].caps = JoystickRange{0, 255, 0, 255};
    rig.controller.findJoystick(kMargin);
    for (std::uint32_t p : {0u, 128u, 255u}) {
        rig.joysticks.devices[0].position = JoystickPosition{p, p, 0, 0b0101};
        rig.input.poll();
        EXPECT_EQ(rig.input.last().horizontal, 0) << p;
        EXPECT_EQ(rig.input.last().vertical, 0) << p;
        EXPECT_EQ(rig.input.last().buttons, 5) << p;
    }
}

TEST(Stick, UnreadableCapabilitiesIgnoreTheWholeDevice) {
    Rig rig;
    rig.joysticks.ids = 1;
    rig.joysticks.devices[0] = fakes::Device{JoystickPosition{0, 65535, 0, 0b11}, std::nullopt, std::nullopt};
    rig.controller.findJoystick(kMargin);
    ASSERT_EQ(rig.controller.joystickId, -2);
    rig.joysticks.positionReads.clear();

    rig.input.poll();
    EXPECT_EQ(rig.input.last().horizontal, 0);
    EXPECT_EQ(rig.input.last().vertical, 0);
    EXPECT_EQ(rig.input.last().buttons, 0);
    EXPECT_TRUE(rig.joysticks.positionReads.empty());
}

TEST(Stick, RemovedDeviceGivesNoInputAndEarlierValuesDoNotLinger) {
    Rig rig = Rig::withStick();
    rig.stick(0, 0, 0b1111);
    rig.input.poll();
    ASSERT_EQ(rig.input.last().buttons, 15);

    rig.joysticks.devices.clear();
    rig.input.poll();
    EXPECT_EQ(rig.input.last().horizontal, 0);
    EXPECT_EQ(rig.input.last().vertical, 0);
    EXPECT_EQ(rig.input.last().buttons, 0);
}

TEST(Stick, NothingAtAllReadsAsNothing) {
    Rig rig;
    rig.controller.findJoystick(kMargin);
    rig.keys.held = {vk::kRight, vk::kUp, vk::kZ, vk::kX, vk::kC};  // a poll before reads (1, -1, 7)
    ASSERT_EQ(rig.input.poll(), (Poll{1, -1, 7}));
    rig.keys.held.clear();
    rig.input.poll();
    EXPECT_EQ(rig.input.last().horizontal, 0);
    EXPECT_EQ(rig.input.last().vertical, 0);
    EXPECT_EQ(rig.input.last().buttons, 0);
}

// --- Keys beside the stick ----------------------------------------------------------------

struct MixCase {
    std::string name;
    std::uint32_t x, y, stickButtons;
    std::set<int> keys;
    std::int16_t horizontal, vertical;
    std::int32_t buttons;
};

class KeysBesideStick : public testing::TestWithParam<MixCase> {};

TEST_P(KeysBesideStick, KeysOverrideOnlyWhenTheyGiveSomething) {
    const auto& c = GetParam();
    Rig rig = Rig::withStick();
    rig.stick(c.x, c.y, c.stickButtons);
    rig.keys.held = c.keys;
    rig.input.poll();
    EXPECT_EQ(rig.input.last().horizontal, c.horizontal);
    EXPECT_EQ(rig.input.last().vertical, c.vertical);
    EXPECT_EQ(rig.input.last().buttons, c.buttons);
}

using namespace vk;
constexpr std::uint32_t kMid = 32768, kMax = 65535;

INSTANTIATE_TEST_SUITE_P(
    Cases, KeysBesideStick,
    testing::Values(
        MixCase{"LeftAndRightHeldStickRightStands", kMax, kMid, 0, {kLeft, kRight}, 1, 0, 0},
        MixCase{"LeftKeyBeatsStickRight", kMax, kMid, 0, {kLeft}, -1, 0, 0},
        MixCase{"RightKeyAlone", kMid, kMid, 0, {kRight}, 1, 0, 0},
        MixCase{"UpKeyBeatsStickDown", kMid, kMax, 0, {kUp}, 0, -1, 0},
        MixCase{"UpAndDownHeldStickDownStands", kMid, kMax, 0, {kUp, kDown}, 0, 1, 0},
        MixCase{"DownKeyLeavesStickLeft", 0, kMid, 0, {kDown}, -1, 1, 0},
        MixCase{"ZReplacesJoystickButton2", kMid, kMid, 0b10, {kZ}, 0, 0, 1},
        MixCase{"XAndV", kMid, kMid, 0, {kX, kV}, 0, 0, 10},
        MixCase{"AllFourKeys", kMid, kMid, 0b0001, {kZ, kX, kC, kV}, 0, 0, 15},
        MixCase{"NoKeyJoystickButtons1And2", kMid, kMid, 0b11, {}, 0, 0, 3},
        MixCase{"UnassignedKeyChangesNothing", kMid, kMid, 0b100, {'A', 13}, 0, 0, 4}),
    [](const auto& info) { return info.param.name; });

TEST(KeysBesideStick, KeysWorkWithoutAnyJoystick) {
    Rig rig;
    rig.controller.findJoystick(kMargin);
    rig.keys.held = {kLeft, kDown, kC};
    rig.input.poll();
    EXPECT_EQ(rig.input.last().horizontal, -1);
    EXPECT_EQ(rig.input.last().vertical, 1);
    EXPECT_EQ(rig.input.last().buttons, 4);
}

TEST(KeysBesideStick, EveryPollAsksEightKeysInOrder) {
    Rig rig = Rig::withStick();
    rig.keys.held = {kLeft, kRight, kUp, kZ};  // held keys must not cut the queries short
    rig.input.poll();
    rig.input.poll();
    const std::vector<int> once = {kLeft, kRight, kUp, kDown, kZ, kX, kC, kV};
    std::vector<int> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(rig.keys.queries, twice);
}

TEST(KeysBesideStick, ButtonKeysFollowTheAssignment) {
    Rig rig;
    rig.controller.findJoystick(kMargin);
    rig.controller.buttonMap.keys = {{{'A'}, {'S'}, {'D'}, {'F'}}};
    rig.keys.held = {'D', kZ};
    rig.input.poll();
    EXPECT_EQ(rig.input.last().buttons, 4);
    EXPECT_EQ(std::vector<int>(rig.keys.queries.begin() + 4, rig.keys.queries.end()),
              (std::vector<int>{'A', 'S', 'D', 'F'}));
}

// A map with several keys for a button or a way, and none for another: any listed key holds
// it, every listed key is asked on every poll, the hall's own keys count no more.
TEST(KeysBesideStick, AnyKeyAMapListsHoldsItsButtonOrWay) {
    ButtonMap map;
    map.keys = {{{vk::kLeftCtrl, vk::kSpace}, {vk::kLeftAlt}, {}, {vk::kLeftShift}}};
    map.directionKeys = {{{'A', kLeft}, {'W'}, {'D'}, {'S'}}};
    struct Case {
        std::set<int> held;
        Poll expected;
    };
    const Case cases[] = {
        {{vk::kSpace}, {0, 0, 1}},
        {{vk::kLeftCtrl, vk::kLeftAlt}, {0, 0, 3}},
        {{vk::kLeftShift}, {0, 0, 8}},
        {{kZ, kX, kC, kV, kUp, kRight}, {0, 0, 0}},
        {{kLeft}, {-1, 0, 0}},
        {{'A', 'D'}, {0, 0, 0}},
        {{'W', 'D', vk::kLeftAlt}, {1, -1, 2}},
        {{'S'}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        fakes::Joysticks joysticks;
        fakes::Keys keys;
        JoystickAndKeys controller(joysticks, keys, map);
        controller.setUp();
        keys.held = c.held;
        EXPECT_EQ(controller.poll(), c.expected) << testing::PrintToString(c.held);
        EXPECT_EQ(keys.queries, (std::vector<int>{'A', kLeft, 'D', 'W', 'S', vk::kLeftCtrl, vk::kSpace,
                                                  vk::kLeftAlt, vk::kLeftShift}));
    }
}

TEST(Polls, EveryReadCountsOnceAndFindingTheJoystickDoesNot) {
    Rig rig = Rig::withStick();
    EXPECT_EQ(rig.input.count(), 0u);
    for (int i = 0; i < 3; ++i) rig.input.poll();
    EXPECT_EQ(rig.input.count(), 3u);
}

TEST(Polls, TheLastPollStaysUntilTheNext) {
    Rig rig = Rig::withStick();
    EXPECT_EQ(rig.input.last(), Poll{}) << "nothing is held before the first poll";
    rig.stick(0, 65535, 0b10);
    const Poll taken = rig.input.poll();
    EXPECT_EQ(taken, (Poll{-1, 1, 2}));
    rig.stick(32768, 32768, 0);
    EXPECT_EQ(rig.input.last(), taken) << "the device moving is not a poll";
    EXPECT_EQ(rig.input.poll(), Poll{});
}

// Start-up through the seam: the hall's own button keys in place, and what discovery found
// handed back for the trace's start record.
TEST(SetUp, KeepsTheHallsKeysAndReportsTheJoystickFound) {
    struct Case {
        unsigned ids;
        std::optional<JoystickRange> caps;  // of a device at id 0, when ids > 0
        InputSetUp expected;
    };
    const Case cases[] = {
        {0, std::nullopt, {-1, 0, 0, 0, 0}},
        {1, JoystickRange{0, 65535, 0, 65535}, {0, 16384, 49151, 16384, 49151}},
        {1, std::nullopt, {-2, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        fakes::Joysticks joysticks;
        fakes::Keys keys;
        joysticks.ids = c.ids;
        if (c.ids > 0) joysticks.devices[0].caps = c.caps;
        JoystickAndKeys controller(joysticks, keys);
        const InputSetUp found = controller.setUp();
        EXPECT_EQ(controller.buttonMap.keys, (std::array<std::vector<int>, 4>{{{vk::kZ}, {vk::kX}, {vk::kC}, {vk::kV}}}));
        EXPECT_EQ(found.joystickId, c.expected.joystickId) << c.ids;
        EXPECT_EQ(found.xLow, c.expected.xLow);
        EXPECT_EQ(found.xHigh, c.expected.xHigh);
        EXPECT_EQ(found.yLow, c.expected.yLow);
        EXPECT_EQ(found.yHigh, c.expected.yHigh);
    }
}

// --- Buttons held over from leaving a game -----------------------------------------------

// One poll: the keys held (Z is button 1, X button 2) and those let go since the poll before.
struct HeldOverStep {
    std::set<int> held;
    std::set<int> letGo;
    std::int32_t reads;
};

struct HeldOverCase {
    std::string name;
    std::vector<HeldOverStep> steps;
};

class HeldOver : public testing::TestWithParam<HeldOverCase> {};

TEST_P(HeldOver, EachButtonCountsAgainOnceLetGo) {
    Rig rig;
    rig.keys.held = {kZ, kX};
    rig.controller.ignoreHeldButtons();
    int n = 0;
    for (const HeldOverStep& step : GetParam().steps) {
        rig.keys.held = step.held;
        rig.keys.letGo = step.letGo;
        EXPECT_EQ(rig.input.poll().buttons, step.reads) << "poll " << n++;
    }
}

INSTANTIATE_TEST_SUITE_P(
    JoystickAndKeys, HeldOver,
    testing::Values(
        HeldOverCase{"StillHeldReadAsLetGo", {{{kZ, kX}, {}, 0}, {{kZ, kX}, {}, 0}}},
        HeldOverCase{"BothLetGoThenPressedAnew", {{{kZ, kX}, {}, 0}, {{}, {}, 0}, {{kX}, {}, 2}}},
        // Let go and pressed again between two polls: no poll found it up, yet it counts.
        HeldOverCase{"LetGoAndPressedAgainBetweenPolls", {{{kZ, kX}, {}, 0}, {{kX}, {kZ, kX}, 2}}},
        // The other stays held over until it too is let go: button 1 would start a game.
        HeldOverCase{"OneLetGoTheOtherStillIgnored",
                     {{{kZ}, {kX}, 0}, {{kZ, kX}, {}, 2}, {{kZ, kX}, {}, 2}, {{kX}, {}, 2}, {{kZ, kX}, {}, 3}}},
        HeldOverCase{"AButtonPressedAfterCountsAtOnce", {{{kZ, kX}, {}, 0}, {{kZ, kX, kC}, {}, 4}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
