/*
 * Answers joystick queries by id from a list of opened SDL devices, each held either as a game
 * controller or as a plain joystick. The constructor starts SDL's subsystem, loads the user's
 * mappings and opens what is present, in that order, because a mapping decides how a device is
 * opened. A position or range query passes the same checks first: subsystem running, id known,
 * device still attached. An entry is closed in place and never removed, so an id keeps meaning the
 * same device while others come and go.
 */
#include "platform/sdl_joystick.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "input/controller_mappings.h"
#include "platform/unique_fd.h"

namespace platform {

namespace {

// The failure codes of the multimedia joystick functions, so a caller may tell them apart.
constexpr unsigned kNoDriver = 6;    // no joystick support at all
constexpr unsigned kBadId = 165;     // no such id
constexpr unsigned kUnplugged = 167; // the id's device is gone

constexpr std::uint32_t kAxisMax = 65535;
// The value moved() gives for 0, so a missing axis looks like a stick at rest.
constexpr std::uint32_t kAxisMiddle = 32768;

// A mappings file larger than this is no mappings file (SDL's whole database is under 1 MB).
constexpr std::size_t kMappingsMax = 16 << 20;

// SDL's -32768..32767 moved into 0..65535, the range the thresholds are made for.
std::uint32_t moved(Sint16 value) { return std::uint32_t(int(value) + 32768); }

// SDL reports a failed axis count as a negative number, which also ends up in the middle here.
std::uint32_t axisPosition(SDL_Joystick* stick, int axis) {
    if (axis >= SDL_JoystickNumAxes(stick)) return kAxisMiddle;  // a missing axis rests in the middle
    return moved(SDL_JoystickGetAxis(stick, axis));
}

// A direction pair as -1, 0 or 1: left alone gives 0 - 1 = -1, right alone 1, and both held at
// once cancel to 0.
std::int16_t pair(bool negative, bool positive) { return std::int16_t(int(positive) - int(negative)); }

// Expects `info` freshly reset: buttons are only ever added to the mask, and the hat fields are
// left alone when the stick has no hat.
void readJoystick(SDL_Joystick* stick, JoystickPosition& info) {
    info.x = axisPosition(stick, 0);
    info.y = axisPosition(stick, 1);
    info.z = axisPosition(stick, 2);
    // The mask has 32 bits, and shifting 1u by 32 or more is undefined, so further buttons are
    // ignored.
    const int buttons = std::min(SDL_JoystickNumButtons(stick), 32);
    for (int button = 0; button < buttons; ++button)
        if (SDL_JoystickGetButton(stick, button)) info.buttons |= 1u << button;
    if (SDL_JoystickNumHats(stick) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(stick, 0);
        info.hatHorizontal = pair(hat & SDL_HAT_LEFT, hat & SDL_HAT_RIGHT);
        info.hatVertical = pair(hat & SDL_HAT_UP, hat & SDL_HAT_DOWN);
    }
}

// Bit numbers are SDL's controller button values, whatever the device's own numbering. The D-pad
// therefore shows up twice: as buttons in the mask and as the hat.
void readController(SDL_GameController* controller, JoystickPosition& info) {
    info.gameController = true;
    info.x = moved(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX));
    info.y = moved(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
    info.z = kAxisMiddle;
    for (int button = 0; button < std::min(int(SDL_CONTROLLER_BUTTON_MAX), 32); ++button)
        if (SDL_GameControllerGetButton(controller, SDL_GameControllerButton(button))) info.buttons |= 1u << button;
    const auto held = [controller](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(controller, b) != 0; };
    info.hatHorizontal = pair(held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    info.hatVertical = pair(held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
}

// The whole of a regular file; why not in `problem`. A file that is not there reads as nothing
// with no problem.
std::string readMappingsFile(const std::string& file, std::string& problem) {
    const auto failed = [&](const std::string& why) {
        problem = "cannot read the controller mappings " + file + ": " + why;
        return std::string();
    };
    // Not blocking: a FIFO without a writer must not hold up the start.
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    // The user's mappings are optional, so only a missing file passes silently; any other failure
    // to open is reported.
    if (fd.get() < 0) return errno == ENOENT ? std::string() : failed(std::strerror(errno));
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) return failed(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return failed("not a regular file");
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(std::strerror(errno));
        if (n == 0) return text;
        text.append(buffer, std::size_t(n));
        // Checked after each piece rather than from the size fstat gave, so a file that grows
        // while being read is stopped too, at most one buffer past the limit.
        if (text.size() > kMappingsMax) return failed("larger than 16 MB");
    }
}

}  // namespace

SdlJoystick::SdlJoystick(const std::string& mappingsFile) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The game-controller subsystem brings the joysticks with it, and SDL's mappings: its
    // database and SDL_GAMECONTROLLERCONFIG.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    // Stays false when SDL could not start: the queries then answer kNoDriver, changes() finds
    // nothing, and the destructor leaves SDL alone.
    initialised_ = true;
    // Has to come before the devices are opened, since open() takes their lines from the index
    // built here.
    if (!mappingsFile.empty()) addMappings(mappingsFile);
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) open(index);
}

SdlJoystick::~SdlJoystick() {
    if (!initialised_) return;
    // Devices are closed while the subsystem still runs; entries already closed hold null pointers
    // and are passed over.
    for (Device& device : devices_) close(device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlJoystick::addMappings(const std::string& file) {
    const std::string text = readMappingsFile(file, mappingsProblem_);
    mappings_ = std::make_unique<MappingIndex>(mappingLines(text, SDL_GetPlatform()));
    // Only the lines for every device go to SDL now; a device's own line goes when it is opened.
    std::vector<std::pair<MappingLine, std::string>> refused = mappings_->refused();
    for (const MappingLine& line : mappings_->general())
        if (SDL_GameControllerAddMapping(line.text.c_str()) < 0) refused.emplace_back(line, SDL_GetError());
    if (refused.empty()) return;
    const auto first = std::min_element(refused.begin(), refused.end(),
                                        [](const auto& a, const auto& b) { return a.first.number < b.first.number; });
    mappingsProblem_ = file + ":" + std::to_string(first->first.number) + ": not a controller mapping (" + first->second + ")";
    if (refused.size() > 1) mappingsProblem_ += " and " + std::to_string(refused.size() - 1) + " more lines like it";
    mappingsProblem_ += "; passed over";
}

void SdlJoystick::open(int index) {
    Device device;
    device.instance = SDL_JoystickGetDeviceInstanceID(index);
    if (mappings_) {
        // 32 hexadecimal digits and the terminating null.
        char guid[33];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
        // Must precede SDL_IsGameController, whose answer depends on the mappings SDL knows by
        // then.
        for (const MappingLine* line : mappings_->linesFor(guid)) SDL_GameControllerAddMapping(line->text.c_str());
    }
    if (SDL_IsGameController(index)) {
        device.controller = SDL_GameControllerOpen(index);
        if (device.controller) device.stick = SDL_GameControllerGetJoystick(device.controller);
    }
    // Reached by plain joysticks, and by controllers that could not be opened as such.
    if (!device.stick) device.stick = SDL_JoystickOpen(index);
    // Added even when nothing could be opened: ids stay in step with SDL's indices at
    // construction, and the recorded instance keeps changes() from trying the same device again.
    devices_.push_back(device);
}

// Leaves `instance` as it is and the entry in its place; the null `stick` is what marks the id as
// gone.
void SdlJoystick::close(Device& device) {
    // A game controller closes the joystick it holds.
    if (device.controller) SDL_GameControllerClose(device.controller);
    else if (device.stick) SDL_JoystickClose(device.stick);
    device.controller = nullptr;
    device.stick = nullptr;
}

std::vector<std::string> SdlJoystick::deviceFiles() const {
    std::vector<std::string> files;
    for (const Device& device : devices_) {
        if (!device.stick) continue;
        const char* path = SDL_JoystickPath(device.stick);
        files.emplace_back(path ? path : "");
    }
    return files;
}

// Counts pulled-out devices too, as their ids stay taken.
unsigned SdlJoystick::idCount() { return unsigned(devices_.size()); }

SDL_Joystick* SdlJoystick::attached(unsigned id) const {
    if (id >= devices_.size() || !devices_[id].stick) return nullptr;
    return SDL_JoystickGetAttached(devices_[id].stick) ? devices_[id].stick : nullptr;
}

unsigned SdlJoystick::readPosition(unsigned id, JoystickPosition& info) {
    if (!initialised_) return kNoDriver;
    if (id >= devices_.size()) return kBadId;
    // Brings the devices' state up to the moment of the poll, whether or not the event loop
    // has pumped since, and notices a device that has gone.
    SDL_JoystickUpdate();
    SDL_Joystick* stick = attached(id);
    if (!stick) return kUnplugged;
    // Reset only once the device is known to be there; on an error the caller's `info` is
    // untouched.
    info = JoystickPosition{};
    if (devices_[id].controller) readController(devices_[id].controller, info);
    else readJoystick(stick, info);
    return 0;
}

// Does not update SDL itself, so a device just pulled out is noticed only after the next
// readPosition(), changes() or event pump.
unsigned SdlJoystick::readRange(unsigned id, JoystickRange& caps) {
    if (!initialised_) return kNoDriver;
    if (id >= devices_.size()) return kBadId;
    if (!attached(id)) return kUnplugged;
    caps = JoystickRange{0, kAxisMax, 0, kAxisMax};
    return 0;
}

// Asks only for an open handle, not an attached device, so that changes() can still name one that
// was just pulled out.
unsigned SdlJoystick::describe(unsigned id, InputDevice& device) {
    if (!initialised_) return kNoDriver;
    if (id >= devices_.size()) return kBadId;
    SDL_Joystick* stick = devices_[id].stick;
    if (!stick) return kUnplugged;
    const char* name = devices_[id].controller ? SDL_GameControllerName(devices_[id].controller) : SDL_JoystickName(stick);
    device.name = name ? name : "";
    // SDL reports a failed count as a negative number; that becomes 0.
    device.buttons = std::max(SDL_JoystickNumButtons(stick), 0);
    device.gameController = devices_[id].controller != nullptr;
    return 0;
}

std::vector<DeviceChange> SdlJoystick::changes() {
    std::vector<DeviceChange> found;
    if (!initialised_) return found;
    SDL_JoystickUpdate();
    for (unsigned id = 0; id < devices_.size(); ++id) {
        if (!devices_[id].stick || SDL_JoystickGetAttached(devices_[id].stick)) continue;
        DeviceChange pulled;
        pulled.id = id;
        // Described before it is closed, because close() clears the handle describe() needs.
        describe(id, pulled.device);
        close(devices_[id]);
        found.push_back(std::move(pulled));
    }
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        // Compared by instance id because SDL's indices shift as devices come and go. A device
        // plugged in again gets a new instance, and so a new id here.
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(index);
        if (instance < 0 || std::any_of(devices_.begin(), devices_.end(),
                                        [instance](const Device& d) { return d.instance == instance; }))
            continue;
        open(index);
        DeviceChange plugged;
        plugged.added = true;
        // open() appends, so the new id is the last one: with ids 0 and 1 taken, even if 0 was
        // pulled out, the next device is 2.
        plugged.id = unsigned(devices_.size() - 1);
        describe(plugged.id, plugged.device);
        found.push_back(std::move(plugged));
    }
    return found;
}

}  // namespace platform
