// Game controllers, hats and devices plugged in and out, read through real SDL: virtual
// devices stand in for them, one with a mapping added the way a mappings file adds it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/hall_app.h"
#include "app/trace.h"
#include "input/joystick_and_keys.h"
#include "input/controller_buttons.h"
#include "platform/sdl_joystick.h"
#include "support/controller_fakes.h"
#include "support/files.h"
#include "support/fixed_font.h"

namespace {

struct VirtualDevice {
    SDL_JoystickType type;
    int axes, buttons, hats;
    const char* name;
    Uint16 product;
};

// A pad with a stick, a hat and four buttons, given the mapping a mappings file would give it.
constexpr VirtualDevice kPad{SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1, "Keldora test pad", 0x0101};
constexpr const char* kPadMapping = "a:b2,b:b3,x:b0,y:b1,dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,"
                                    "leftx:a0,lefty:a1,";
// An arcade stick no mapping knows: two axes, a hat, eight buttons.
constexpr VirtualDevice kStick{SDL_JOYSTICK_TYPE_UNKNOWN, 2, 8, 1, "Keldora test stick", 0x0202};
// The same pad under another product, mapped by the user's mappings file alone.
constexpr VirtualDevice kFilePad{SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1, "Keldora file pad", 0x0505};
// Motion sensors: axes only.
constexpr VirtualDevice kSensors{SDL_JOYSTICK_TYPE_UNKNOWN, 3, 0, 0, "Keldora test sensors", 0x0303};

class SdlDevices : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override {
        for (SDL_Joystick* handle : handles_) SDL_JoystickClose(handle);
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Plugs the device in; its handle, to move its stick and press its buttons.
    SDL_Joystick* plug(const VirtualDevice& d) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = Uint16(d.type);
        desc.naxes = Uint16(d.axes);
        desc.nbuttons = Uint16(d.buttons);
        desc.nhats = Uint16(d.hats);
        desc.vendor_id = 0x4b44;
        desc.product_id = d.product;
        desc.name = d.name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        if (&d == &kPad) {
            char guid[33];
            SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
            const std::string mapping = std::string(guid) + "," + d.name + "," + kPadMapping;
            EXPECT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
        }
        SDL_Joystick* handle = SDL_JoystickOpen(index);
        EXPECT_NE(handle, nullptr) << SDL_GetError();
        handles_.push_back(handle);
        return handle;
    }
    static void unplug(SDL_Joystick* handle) {
        const SDL_JoystickID instance = SDL_JoystickInstanceID(handle);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) {
                ASSERT_EQ(SDL_JoystickDetachVirtual(i), 0);
            }
    }

    std::vector<SDL_Joystick*> handles_;
};

// The controller over SDL's devices as they are now, and no key held.
struct Polled {
    platform::SdlJoystick devices;
    fakes::Keys keys;
    JoystickAndKeys controller{devices, keys};
    InputSetUp found = controller.setUp();

    InputDevice described(unsigned id) {
        InputDevice told;
        EXPECT_EQ(devices.describe(id, told), 0u);
        return told;
    }
};

TEST_F(SdlDevices, TheControllerButtonNamesAreSdlsOwn) {
    ASSERT_EQ(kControllerButtonNames.size(), std::size_t(SDL_CONTROLLER_BUTTON_MAX));
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        EXPECT_EQ(kControllerButtonNames[b], SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b))) << b;
}

// The pad's A and B are its joystick buttons 2 and 3, so a reading as a plain joystick would
// give other buttons; its D-pad is the hat.
TEST_F(SdlDevices, AMappedPadIsReadAsAGameController) {
    SDL_Joystick* pad = plug(kPad);
    Polled polled;
    ASSERT_EQ(polled.found.joystickId, 0);
    EXPECT_TRUE(polled.described(0).gameController);
    EXPECT_EQ(polled.described(0).name, "Keldora test pad");

    struct Case {
        const char* what;
        Sint16 x, y;
        Uint8 hat;
        std::vector<int> held;  // joystick buttons
        Poll poll;
    };
    const Case cases[] = {
        {"A", 0, 0, SDL_HAT_CENTERED, {2}, {0, 0, 1}},
        {"B", 0, 0, SDL_HAT_CENTERED, {3}, {0, 0, 2}},
        {"X and Y", 0, 0, SDL_HAT_CENTERED, {0, 1}, {0, 0, 12}},
        {"D-pad left", 0, 0, SDL_HAT_LEFT, {}, {-1, 0, 0}},
        {"D-pad down-right", 0, 0, SDL_HAT_RIGHTDOWN, {}, {1, 1, 0}},
        {"D-pad up over the stick down", 0, 32767, SDL_HAT_UP, {}, {0, -1, 0}},
        {"left stick right", 32767, 0, SDL_HAT_CENTERED, {}, {1, 0, 0}},
        {"left stick up", 0, -32768, SDL_HAT_CENTERED, {}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, 0, c.x), 0);
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, 1, c.y), 0);
        ASSERT_EQ(SDL_JoystickSetVirtualHat(pad, 0, c.hat), 0);
        for (int b = 0; b < kPad.buttons; ++b) ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, b, 0), 0);
        for (int b : c.held) ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, b, 1), 0);
        EXPECT_EQ(polled.controller.poll(), c.poll) << c.what;
    }
}

TEST_F(SdlDevices, AStickWithoutMappingWalksByItsHatAndKeepsItsButtons) {
    SDL_Joystick* stick = plug(kStick);
    Polled polled;
    ASSERT_EQ(polled.found.joystickId, 0);
    EXPECT_FALSE(polled.described(0).gameController);
    EXPECT_EQ(polled.described(0).buttons, 8);

    ASSERT_EQ(SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_LEFTUP), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, 1, 1), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, 7, 1), 0);  // not one of the hall's
    EXPECT_EQ(polled.controller.poll(), (Poll{-1, -1, 2}));
}

TEST_F(SdlDevices, SensorsBesideAStickAreNeverUsed) {
    plug(kSensors);
    SDL_Joystick* stick = plug(kStick);
    Polled polled;
    EXPECT_EQ(polled.found.joystickId, 1);
    EXPECT_EQ(polled.found.xLow, 16384);
    EXPECT_EQ(polled.found.xHigh, 49151);

    // Plugged in later, sensors are passed over too.
    plug(kSensors);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, 0, 1), 0);
    EXPECT_EQ(polled.controller.poll(), (Poll{0, 0, 1}));
    EXPECT_EQ(polled.controller.joystickId, 1);
}

// SDL reads SDL_GAMECONTROLLERCONFIG itself when its joysticks start; nothing on the way keeps
// it from doing so.
TEST(SdlControllerConfig, TheEnvironmentsMappingMakesAStickAController) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.naxes = 2;
    desc.nbuttons = 8;
    desc.vendor_id = 0x4b44;
    desc.product_id = 0x0404;
    desc.name = "Keldora test encoder";
    // The device's GUID comes from its description, so it is the same plugged in again.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(SDL_JoystickAttachVirtualEx(&desc)), guid, sizeof guid);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);

    setenv("SDL_GAMECONTROLLERCONFIG", (std::string(guid) + ",Encoder,a:b5,b:b6,leftx:a0,lefty:a1,").c_str(), 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* handle = SDL_JoystickOpen(index);
    {
        Polled polled;
        EXPECT_TRUE(polled.described(0).gameController);
        ASSERT_EQ(SDL_JoystickSetVirtualButton(handle, 6, 1), 0);
        EXPECT_EQ(polled.controller.poll().buttons, 2) << "the encoder's button 6 is B";
    }
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    SDL_JoystickClose(handle);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

class NoLaunch : public Launcher {
public:
    LaunchResult launch(const LaunchRequest&) override { return {}; }
};

// Records of one kind from the trace written so far.
std::vector<nlohmann::json> records(const std::ostringstream& sink, const std::string& ev) {
    std::vector<nlohmann::json> found;
    std::istringstream lines(sink.str());
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json record = nlohmann::json::parse(line);
        if (record["ev"] == ev) found.push_back(record);
    }
    return found;
}

TEST_F(SdlDevices, APadPluggedInIsUsedAndPulledOutIsDroppedBothTraced) {
    platform::SdlJoystick devices;
    fakes::Keys keys;
    NoLaunch launcher;
    FixedFont text;
    std::ostringstream sink;
    Trace trace(sink);
    HallApp app(devices, keys, launcher, text, trace);
    app.startUp(HallState{}, {});
    ASSERT_EQ(records(sink, "start").at(0)["joyid"], -1);

    SDL_Joystick* pad = plug(kPad);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, 3, 1), 0);  // B
    app.walkTimerDue();
    const auto added = records(sink, "device");
    ASSERT_EQ(added.size(), 1u) << sink.str();
    EXPECT_EQ(added[0]["change"], "added");
    EXPECT_EQ(added[0]["name"], "Keldora test pad");
    EXPECT_EQ(added[0]["controller"], true);
    EXPECT_EQ(added[0]["joyid"], 0);
    EXPECT_EQ(records(sink, "tick").back()["poll"], nlohmann::json::array({0, 0, 2}));

    unplug(pad);
    app.walkTimerDue();
    const auto both = records(sink, "device");
    ASSERT_EQ(both.size(), 2u) << sink.str();
    EXPECT_EQ(both[1]["change"], "removed");
    EXPECT_EQ(both[1]["id"], 0);
    EXPECT_EQ(both[1]["joyid"], -1);
    EXPECT_EQ(records(sink, "tick").back()["poll"], nlohmann::json::array({0, 0, 0}));
    app.walkTimerDue();
    EXPECT_EQ(records(sink, "device").size(), 2u) << "a change is traced once";
}

TEST_F(SdlDevices, TheUsersMappingsFileIsReadAndItsFaultsNamed) {
    const kit::ScratchDir folder;
    struct Case {
        const char* what;
        std::string text;  // nothing written when empty
        std::string problem;
    };
    const std::string file = folder.file("gamecontrollerdb.txt");
    const Case cases[] = {
        {"missing", "", ""},
        {"good", "# mine\n030000004b4400000101000000000000,Mine,a:b0,platform:Linux,\n", ""},
        {"another platform's line", "030000004b4400000101000000000000,Mine,a:b0,platform:Mac OS X,\n", ""},
        {"bad lines", "\n\nnot a mapping\nneither,\n", file + ":3: not a controller mapping"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(file);
        if (!c.text.empty()) kit::writeFile(file, c.text);
        platform::SdlJoystick devices(file);
        EXPECT_EQ(devices.mappingsProblem().substr(0, c.problem.size()), c.problem) << c.what;
        if (c.problem.empty()) {
            EXPECT_EQ(devices.mappingsProblem(), "") << c.what;
        }
    }
    platform::SdlJoystick bad(file);
    EXPECT_NE(bad.mappingsProblem().find("and 1 more lines like it; passed over"), std::string::npos)
        << bad.mappingsProblem();
    platform::SdlJoystick folderInstead(folder.path());
    EXPECT_EQ(folderInstead.mappingsProblem(),
              "cannot read the controller mappings " + folder.path() + ": not a regular file");
}

// A long mappings file (the size of many databases joined) is read in a moment, and the line
// for a device plugged in makes it a controller wherever the line is.
TEST_F(SdlDevices, AHundredThousandMappingsAreReadAtOnce) {
    const kit::ScratchDir folder;
    const std::string file = folder.file("gamecontrollerdb.txt");
    SDL_Joystick* pad = plug(kFilePad);
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(pad), guid, sizeof guid);
    std::string text;
    char other[33];
    for (int n = 0; n < 100000; ++n) {
        std::snprintf(other, sizeof other, "03000000%08x0000%012x", n, n);
        text += std::string(other) + ",Pad " + std::to_string(n) + "," + kPadMapping + "platform:Linux,\n";
        if (n == 50000) text += std::string(guid) + "," + kFilePad.name + "," + kPadMapping + "platform:Linux,\n";
    }
    kit::writeFile(file, text);
    const auto began = std::chrono::steady_clock::now();
    platform::SdlJoystick devices(file);
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_EQ(devices.mappingsProblem(), "");
    // Under a second on an idle machine; the limit leaves room for a loaded one.
    EXPECT_LT(took, std::chrono::seconds(10));
    InputDevice told;
    ASSERT_EQ(devices.describe(0, told), 0u);
    EXPECT_TRUE(told.gameController);
    EXPECT_EQ(told.name, kFilePad.name);
}

}  // namespace
