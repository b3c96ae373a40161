// The controller read through real SDL: a virtual joystick stands in for a device, and the
// dummy video driver gives a keyboard that nobody presses.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/controller_fakes.h"
#include "input/joystick_and_keys.h"
#include "platform/sdl_joystick.h"
#include "platform/sdl_key_state.h"

namespace {

// Two more than the four that poll() reports, so the tests can see the extra ones ignored.
constexpr int kButtons = 6;

// A virtual device attached before the platform joystick is made, as if plugged in at start.
class VirtualStick : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, kButtons, 0);
        ASSERT_GE(index_, 0) << SDL_GetError();
        handle_ = SDL_JoystickOpen(index_);
        ASSERT_NE(handle_, nullptr) << SDL_GetError();
    }
    // The handle is closed before its device goes. Detaching runs from the highest index down
    // because SDL renumbers the devices after a removed one; the loop also takes those a test
    // attached itself.
    void TearDown() override {
        if (handle_) SDL_JoystickClose(handle_);
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    // SDL applies virtual values at its next joystick update, which neither push() nor press()
    // asks for, so the read under test has to bring it about. A failed ASSERT leaves only the
    // helper, not the test.
    void push(Sint16 x, Sint16 y) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(handle_, 0, x), 0);
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(handle_, 1, y), 0);
    }
    void press(int button, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(handle_, button, down ? 1 : 0), 0);
    }

    // SDL's device index, also used as the id given to SdlJoystick; -1 until attached.
    int index_ = -1;
    SDL_Joystick* handle_ = nullptr;
};

TEST_F(VirtualStick, DeviceIndexIsTheIdAndTheRangeIsSixteenBits) {
    platform::SdlJoystick stick;
    ASSERT_EQ(stick.idCount(), unsigned(SDL_NumJoysticks()));
    ASSERT_GT(stick.idCount(), unsigned(index_));

    JoystickRange caps{};
    ASSERT_EQ(stick.readRange(unsigned(index_), caps), 0u);
    EXPECT_EQ(caps.xMin, 0u);
    EXPECT_EQ(caps.xMax, 65535u);
    EXPECT_EQ(caps.yMin, 0u);
    EXPECT_EQ(caps.yMax, 65535u);

    JoystickPosition info{};
    // Ids run from 0 to idCount() - 1, so the count itself is the first one that must fail. Reads
    // answer 0 for success.
    EXPECT_NE(stick.readPosition(stick.idCount(), info), 0u);
    EXPECT_NE(stick.readRange(stick.idCount(), caps), 0u);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS), "1");
}

// The shift adds 32768: -16385 becomes 16383. Its mirror for y is 16384, which becomes 49152, and
// the two positions add up to 65535. The mirror -1 - x stays within Sint16 even for -32768, where
// it is 32767.
TEST_F(VirtualStick, AxisValuesAreShiftedIntoTheUnsignedRange) {
    platform::SdlJoystick stick;
    struct Case {
        Sint16 sdl;
        std::uint32_t position;
    };
    for (Case c : {Case{-32768, 0}, Case{0, 32768}, Case{32767, 65535}, Case{-16385, 16383},
                   Case{16384, 49152}}) {
        push(c.sdl, Sint16(-1 - c.sdl));  // y the mirror of x, to tell the axes apart
        JoystickPosition info{};
        ASSERT_EQ(stick.readPosition(unsigned(index_), info), 0u);
        EXPECT_EQ(info.x, c.position) << c.sdl;
        EXPECT_EQ(info.y, 65535u - c.position) << c.sdl;
    }
}

// Raw SDL axis values and the direction each should give: -1 for left or up, 1 for right or down,
// 0 for no push.
struct PollCase {
    Sint16 x, y;
    std::int16_t horizontal, vertical;
};

TEST_F(VirtualStick, PollsGiveDirectionsAtTheThresholdsAndButtonsAsBits) {
    platform::SdlJoystick stick;
    fakes::Keys keys;
    JoystickAndKeys controller(stick, keys);
    // Picks the device and sets the thresholds that the polls below depend on.
    controller.findJoystick(JoystickAndKeys::kDeadZone);
    ASSERT_EQ(controller.joystickId, index_);
    EXPECT_EQ(controller.xLow, 16384);
    EXPECT_EQ(controller.xHigh, 49151);

    // 16383 + 32768 = 49151 is the last position short of a push; -16384 gives 16384.
    for (PollCase c : {PollCase{-32768, 32767, -1, 1}, PollCase{16383, -16384, 0, 0},
                       PollCase{16384, -16385, 1, -1}, PollCase{0, 0, 0, 0}}) {
        // The nearest pushes are one step outside the thresholds: 16384 + 32768 = 49152 is above
        // xHigh and gives 1, -16385 + 32768 = 16383 is below xLow and gives -1.
        push(c.x, c.y);
        const Poll poll = controller.poll();
        EXPECT_EQ(poll.horizontal, c.horizontal) << c.x;
        EXPECT_EQ(poll.vertical, c.vertical) << c.y;
    }

    // Button n is bit 1 << n for 0 to 3; buttons 4 and 5 leave the result at 0. Each is released
    // again so that the next poll sees one button alone.
    for (int button = 0; button < kButtons; ++button) {
        press(button, true);
        EXPECT_EQ(controller.poll().buttons, button < 4 ? 1 << button : 0) << "SDL button " << button;
        press(button, false);
    }
    press(0, true);
    press(3, true);
    // Buttons held together are combined: 1 for button 0 and 8 for button 3.
    EXPECT_EQ(controller.poll().buttons, 0b1001);
}

TEST_F(VirtualStick, DetachedDeviceFailsItsReadsAndALaterOneIsNotSeen) {
    platform::SdlJoystick stick;
    const unsigned ids = stick.idCount();

    // Attached after the SdlJoystick was made, so its id count stays as it was and this index is
    // refused.
    const int later = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
    ASSERT_GE(later, 0) << SDL_GetError();
    JoystickPosition info{};
    EXPECT_EQ(stick.idCount(), ids);
    EXPECT_NE(stick.readPosition(unsigned(later), info), 0u);

    // This read has to succeed first, to show that the failures below come from the detaching.
    ASSERT_EQ(stick.readPosition(unsigned(index_), info), 0u);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index_), 0) << SDL_GetError();
    // SDL renumbers what is left, so the later device may now have the freed index; the old id
    // must fail all the same and not read that device instead.
    EXPECT_NE(stick.readPosition(unsigned(index_), info), 0u);
    JoystickRange caps{};
    EXPECT_NE(stick.readRange(unsigned(index_), caps), 0u);
}

// With no window and nobody at the keyboard nothing is held; the letters are found on the
// layout the video driver reports (the dummy driver's is the US one).
TEST(SdlKeys, UnpressedKeyboardHoldsNothingAndLettersMapByLabel) {
    // SDL chooses its video driver during initialisation, so the variable has to be set before it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    platform::SdlKeyState keys;
    for (int key : {vk::kLeft, vk::kRight, vk::kUp, vk::kDown, vk::kZ, vk::kX, vk::kC, vk::kV})
        EXPECT_EQ(keys.query(key), 0) << key;

    EXPECT_EQ(platform::scancodeOf(vk::kLeft), SDL_SCANCODE_LEFT);
    EXPECT_EQ(platform::scancodeOf(vk::kUp), SDL_SCANCODE_UP);
    EXPECT_EQ(platform::scancodeOf(vk::kRight), SDL_SCANCODE_RIGHT);
    EXPECT_EQ(platform::scancodeOf(vk::kDown), SDL_SCANCODE_DOWN);
    // Letters follow the label on the current layout, while the arrows above are fixed scancodes.
    EXPECT_EQ(platform::scancodeOf(vk::kZ), SDL_GetScancodeFromKey(SDLK_z));
    EXPECT_EQ(platform::scancodeOf(vk::kX), SDL_GetScancodeFromKey(SDLK_x));
    EXPECT_EQ(platform::scancodeOf(vk::kC), SDL_GetScancodeFromKey(SDLK_c));
    EXPECT_EQ(platform::scancodeOf(vk::kV), SDL_GetScancodeFromKey(SDLK_v));
    // Pins one letter to a real scancode; the comparisons above would also hold if both sides were
    // unknown.
    EXPECT_EQ(platform::scancodeOf(vk::kZ), SDL_SCANCODE_Z);
    // Codes without a key, among them a negative one and 1 << 20 = 1048576, far beyond a byte,
    // must give the unknown scancode and count as not held.
    for (int unknown : {0, 14, 255, -1, 1 << 20}) {
        EXPECT_EQ(platform::scancodeOf(unknown), SDL_SCANCODE_UNKNOWN) << unknown;
        EXPECT_EQ(keys.query(unknown), 0) << unknown;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
