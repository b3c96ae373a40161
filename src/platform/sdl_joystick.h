// The joystick query over SDL2: the devices present at start-up, read at the moment of a poll.
#pragma once

#include <vector>

#include "input/controller.h"

struct _SDL_Joystick;

namespace platform {

// Ids are SDL's device indices when the object is made; every device then present is opened.
// A device attached later is never seen, one removed later fails its reads. Positions are
// moved into 0..65535 and the axis range reported is 0..65535; buttons 1 to 4 are SDL's 0 to 3.
//
// Construction sets SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS (the stick steers even while
// another window has the focus) and initialises SDL's joystick subsystem; destruction closes
// the devices and quits that subsystem again. Make it on the thread that runs the event loop.
class SdlJoystick : public Joystick {
public:
    SdlJoystick();
    ~SdlJoystick() override;
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

    unsigned idCount() override;
    unsigned readPosition(unsigned id, JoystickPosition& info) override;
    unsigned readRange(unsigned id, JoystickRange& caps) override;

private:
    _SDL_Joystick* attached(unsigned id) const;

    bool initialised_ = false;
    std::vector<_SDL_Joystick*> devices_;  // by id; nullptr where the open failed
};

}  // namespace platform
