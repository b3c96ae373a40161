#include "platform/answer_wait.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <vector>

#include "platform/display_loss.h"
#include "platform/sdl_key_state.h"
#include "platform/window.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

OpenDevices::OpenDevices() {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    initialised_ = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
        } else if (SDL_Joystick* j = SDL_JoystickOpen(i)) {
            joysticks_.push_back(j);
        }
    }
}

OpenDevices::~OpenDevices() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    for (SDL_Joystick* j : joysticks_) SDL_JoystickClose(j);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool hallButtonPressed(const SDL_Event& e, const ButtonMap& buttons) {
    for (std::size_t b = 0; b < 2; ++b) {
        switch (e.type) {
            case SDL_KEYDOWN:
                for (int key : buttons.keys[b])
                    if (scancodeOf(key) != SDL_SCANCODE_UNKNOWN && e.key.keysym.scancode == scancodeOf(key)) return true;
                break;
            case SDL_JOYBUTTONDOWN:
                // A game controller's raw buttons come too; its own names are asked below.
                if (SDL_GameControllerFromInstanceID(e.jbutton.which)) break;
                for (int n : buttons.joystickButtons[b])
                    if (e.jbutton.button == n) return true;
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                for (const std::string& name : buttons.controllerButtons[b])
                    if (e.cbutton.button == SDL_GameControllerGetButtonFromString(name.c_str())) return true;
                break;
        }
    }
    return false;
}

bool answerKey(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE;
}

Answer waitForAnswer(Window& window, std::chrono::milliseconds limit, const ButtonMap& buttons) {
    const Clock::time_point until = Clock::now() + limit;
    const OpenDevices devices;
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERBUTTONUP);  // the devices' state as opened
    const Uint32 id = SDL_GetWindowID(window.sdl());
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: return Answer::Closed;
                case SDL_WINDOWEVENT:
                    if (e.window.windowID == id && e.window.event == SDL_WINDOWEVENT_CLOSE) return Answer::Closed;
                    if (e.window.windowID == id && e.window.event == SDL_WINDOWEVENT_EXPOSED) window.repaint();
                    break;
                case SDL_KEYDOWN:
                    if (e.key.repeat) break;
                    if (answerKey(e.key.keysym.sym) || hallButtonPressed(e, buttons)) return Answer::Given;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT) return Answer::Given;
                    break;
                case SDL_JOYBUTTONDOWN:
                case SDL_CONTROLLERBUTTONDOWN:
                    if (hallButtonPressed(e, buttons)) return Answer::Given;
                    break;
            }
        }
        if (display_loss::happened()) return Answer::Display;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return Answer::TimeUp;
        if (window.eventsQueued()) continue;
        // The devices' buttons come by SDL's own reading of them, not by the display: looked
        // for often.
        pollfd fd{window.displayFd(), POLLIN, 0};
        ::poll(&fd, 1, int(std::min<long long>(left, 20)));
    }
}

}  // namespace platform
