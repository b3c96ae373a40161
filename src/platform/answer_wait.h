// The wait for the player's answer to what the window shows before the hall opens (the first
// start's result): a few seconds, or until the player goes on.
#pragma once

#include <SDL.h>

#include <chrono>
#include <vector>

#include "input/button_map.h"

namespace platform {

class Window;

enum class Answer { Given, TimeUp, Closed, Display };

// The joysticks and game controllers there are, open while it lives, so their buttons come
// as events.
class OpenDevices {
public:
    OpenDevices();
    ~OpenDevices();
    OpenDevices(const OpenDevices&) = delete;
    OpenDevices& operator=(const OpenDevices&) = delete;

private:
    bool initialised_ = false;
    std::vector<SDL_GameController*> controllers_;
    std::vector<SDL_Joystick*> joysticks_;
};

// Whether `e` presses one of the hall's buttons 1 and 2 in `buttons`: a key, a plain
// joystick's button or a game controller's.
bool hallButtonPressed(const SDL_Event& e, const ButtonMap& buttons);

// The keys that answer a window that waits for the player: Return, Enter, Escape and Space
// (the first start's result, the error window's OK).
bool answerKey(SDL_Keycode key);

// Waits up to `limit` for an answer: Return, Enter, Escape or Space, a left click in the
// window, or the keys and device buttons that are the hall's buttons 1 and 2 in `buttons`
// (the devices are opened for the wait). Closing the window is told apart, as is the display's
// going away. Keys pressed before are answers too: the caller drops them first
// (Window::serviceWhileBlocked) when they are not. An ending signal meanwhile ends the program
// as it does at any time before the hall opens.
Answer waitForAnswer(Window& window, std::chrono::milliseconds limit, const ButtonMap& buttons);

}  // namespace platform
