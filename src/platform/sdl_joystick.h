// The joystick query over SDL2: joysticks and game controllers, read at the moment of a poll,
// and the devices plugged in or pulled out while the program runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "input/joystick_and_keys.h"
#include "input/controller_mappings.h"

struct _SDL_Joystick;
struct _SDL_GameController;

namespace platform {

// Ids are SDL's device indices when the object is made; every device then present is opened.
// A device plugged in later gets the next id past the others when changes() notices it; one
// pulled out fails its reads from then on. Positions are moved into 0..65535 and the axis range
// reported is 0..65535.
//
// A device that SDL's controller mappings know (its built-in database, SDL_GAMECONTROLLERCONFIG,
// and the user's file given here) is read as a game controller: the left stick as the axes, the
// D-pad as the hat, its buttons in the order of kControllerButtonNames. Any other stays a plain
// joystick: axes 0 and 1, the first hat, its buttons as they are numbered.
//
// Construction sets SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS (the stick steers even while
// another window has the focus) and initialises SDL's game-controller subsystem; destruction
// closes the devices and quits that subsystem again. Make it on the thread that runs the event
// loop.
class SdlJoystick : public Joystick {
public:
    // `mappingsFile`: the user's own controller mappings, added to SDL's; none when empty.
    explicit SdlJoystick(const std::string& mappingsFile = {});
    ~SdlJoystick() override;
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

    // What was wrong with the mappings file (it could not be read, or SDL refused a line of
    // it), as one line naming the file; "" when it was read or is not there.
    const std::string& mappingsProblem() const { return mappingsProblem_; }

    unsigned idCount() override;
    unsigned readPosition(unsigned id, JoystickPosition& info) override;
    unsigned readRange(unsigned id, JoystickRange& caps) override;
    unsigned describe(unsigned id, InputDevice& device) override;
    std::vector<DeviceChange> changes() override;

    // The device files of the devices open now ("" for one whose file SDL does not tell), so
    // that the event loop can wait on them while it rests.
    std::vector<std::string> deviceFiles() const;

private:
    struct Device {
        _SDL_Joystick* stick = nullptr;  // nullptr where the open failed or the device is gone
        _SDL_GameController* controller = nullptr;  // when it is read as a game controller
        std::int32_t instance = -1;      // SDL's instance id
    };
    // Opens the device at SDL's `index` as the next id.
    void open(int index);
    void close(Device& device);
    void addMappings(const std::string& file);
    _SDL_Joystick* attached(unsigned id) const;

    bool initialised_ = false;
    std::vector<Device> devices_;  // by id
    std::string mappingsProblem_;
    std::unique_ptr<MappingIndex> mappings_;  // the user's mappings file, when one was given
};

}  // namespace platform
