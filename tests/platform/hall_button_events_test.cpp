// What answers a waiting window (the first start's result, the error window): the events of
// the hall's buttons 1 and 2 from every device the hall reads, as the settings make them.
#include <gtest/gtest.h>

#include "input/virtual_keys.h"
#include "platform/answer_wait.h"

namespace {

SDL_Event key(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event controllerButton(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = Uint8(button);
    return e;
}

SDL_Event joystickButton(int button) {
    SDL_Event e{};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.which = 4711;  // no game controller
    e.jbutton.button = Uint8(button);
    return e;
}

ButtonMap encoderWithButtons5And6() {
    ButtonMap map;
    map.keys[0] = {vk::kLeftCtrl};
    map.keys[1] = {vk::kLeftAlt};
    map.joystickButtons[0] = {4};
    map.joystickButtons[1] = {5};
    map.controllerButtons[1] = {"back"};
    return map;
}

TEST(HallButtonEvents, ButtonsOneAndTwoOfEveryDeviceAnswerAndNoOthers) {
    struct Case {
        const char* what;
        SDL_Event event;
        ButtonMap map;
        bool answers;
    };
    const Case cases[] = {
        // (Letters go by the display's keyboard layout: Z and X are the end-to-end tests'.)
        {"Left Ctrl with the hall's own keys", key(SDL_SCANCODE_LCTRL), {}, false},
        {"controller A", controllerButton(SDL_CONTROLLER_BUTTON_A), {}, true},
        {"controller B", controllerButton(SDL_CONTROLLER_BUTTON_B), {}, true},
        {"controller X", controllerButton(SDL_CONTROLLER_BUTTON_X), {}, false},
        {"joystick button 1", joystickButton(0), {}, true},
        {"joystick button 2", joystickButton(1), {}, true},
        {"joystick button 3", joystickButton(2), {}, false},
        {"encoder Left Ctrl", key(SDL_SCANCODE_LCTRL), encoderWithButtons5And6(), true},
        {"encoder Left Alt", key(SDL_SCANCODE_LALT), encoderWithButtons5And6(), true},
        {"Space (the encoder's button 3)", key(SDL_SCANCODE_SPACE), encoderWithButtons5And6(), false},
        {"encoder button 6", joystickButton(5), encoderWithButtons5And6(), true},
        {"joystick button 1 made button 5", joystickButton(0), encoderWithButtons5And6(), false},
        {"controller back made button 2", controllerButton(SDL_CONTROLLER_BUTTON_BACK), encoderWithButtons5And6(), true},
        {"controller B no longer", controllerButton(SDL_CONTROLLER_BUTTON_B), encoderWithButtons5And6(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::hallButtonPressed(c.event, c.map), c.answers) << c.what;
}

}  // namespace
