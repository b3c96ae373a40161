#include "input/joystick_and_keys.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "input/controller_buttons.h"

namespace {

// The platform hands over unsigned words; the thresholds and comparisons are signed 32-bit,
// so a word is read as the signed value with the same bits.
std::int32_t asSigned(std::uint32_t word) { return static_cast<std::int32_t>(word); }

// A device reporting an axis end near the limits of the type must not overflow the
// threshold: the sum stops at the limit instead.
std::int32_t saturatingAdd(std::int32_t a, std::int64_t b) {
    const std::int64_t sum = a + b;
    return std::int32_t(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// +1 above the high threshold, -1 below the low one; both (a range narrower than twice the
// margin) cancel out.
std::int16_t axisDirection(std::int32_t position, std::int32_t low, std::int32_t high) {
    return std::int16_t((position > high ? 1 : 0) - (position < low ? 1 : 0));
}

std::int16_t sign(std::int16_t v) { return std::int16_t((v > 0) - (v < 0)); }

}  // namespace

void JoystickAndKeys::setThresholds(const JoystickRange& caps) {
    xLow = saturatingAdd(asSigned(caps.xMin), margin_);
    xHigh = saturatingAdd(asSigned(caps.xMax), -std::int64_t(margin_));
    yLow = saturatingAdd(asSigned(caps.yMin), margin_);
    yHigh = saturatingAdd(asSigned(caps.yMax), -std::int64_t(margin_));
}

bool JoystickAndKeys::withoutButtons(unsigned id) {
    InputDevice device;
    return joystick_->describe(id, device) == 0 && device.buttons <= 0;
}

void JoystickAndKeys::findJoystick(std::int32_t margin) {
    margin_ = margin;
    joystickId = -1;
    const unsigned ids = joystick_->idCount();
    if (ids == 0) return;

    for (unsigned id = 0; id < ids; ++id) {
        if (withoutButtons(id)) continue;
        JoystickPosition discarded{};
        if (joystick_->readPosition(id, discarded) == 0) {
            joystickId = std::int32_t(id);
            break;
        }
    }
    if (joystickId == -1) return;

    JoystickRange caps{};
    if (joystick_->readRange(unsigned(joystickId), caps) != 0) {
        joystickId = -2;
        return;
    }
    setThresholds(caps);
}

bool JoystickAndKeys::use(unsigned id) {
    JoystickPosition discarded{};
    JoystickRange caps{};
    if (joystick_->readPosition(id, discarded) != 0 || joystick_->readRange(id, caps) != 0) return false;
    joystickId = std::int32_t(id);
    setThresholds(caps);
    return true;
}

void JoystickAndKeys::followDeviceChanges() {
    for (DeviceChange change : joystick_->changes()) {
        if (change.added) {
            if (change.device.buttons > 0 && use(change.id)) pluggedLater_.push_back(change.id);
        } else {
            std::erase(pluggedLater_, change.id);
            if (std::int32_t(change.id) == joystickId) {
                bool taken = false;
                for (auto it = pluggedLater_.rbegin(); it != pluggedLater_.rend() && !taken; ++it) taken = use(*it);
                if (!taken) findJoystick(margin_);
            }
        }
        change.inUse = joystickId;
        changes_.push_back(std::move(change));
    }
}

std::vector<DeviceChange> JoystickAndKeys::takeDeviceChanges() { return std::exchange(changes_, {}); }

Poll JoystickAndKeys::poll() {
    followDeviceChanges();
    Poll p;
    if (joystickId >= 0) {
        JoystickPosition info{};
        if (joystick_->readPosition(unsigned(joystickId), info) == 0) {
            p.horizontal = info.hatHorizontal != 0 ? sign(info.hatHorizontal) : axisDirection(asSigned(info.x), xLow, xHigh);
            p.vertical = info.hatVertical != 0 ? sign(info.hatVertical) : axisDirection(asSigned(info.y), yLow, yHigh);
            p.buttons = hallButtons(info.buttons, info.gameController, buttonMap);
        }
    }

    // Any of the keys listed for one direction or button holds it; every key is queried.
    auto held = [this](const std::vector<int>& keys) {
        int any = 0;
        for (int key : keys) any |= keys_->query(key) < 0 ? 1 : 0;
        return any;
    };
    const auto& ways = buttonMap.directionKeys;

    // Each pair is queried in full even when its first key is down, and a pair held together
    // cancels out, leaving the stick's reading.
    const int left = held(ways[0]);
    const int right = held(ways[2]);
    if (const int h = right - left; h != 0) p.horizontal = std::int16_t(h);
    const int up = held(ways[1]);
    const int down = held(ways[3]);
    if (const int v = down - up; v != 0) p.vertical = std::int16_t(v);

    // Any held button key replaces the joystick's buttons as a whole.
    std::int32_t mask = 0;
    std::int32_t letGo = 0;
    for (int k = 0; k < 4; ++k) {
        mask |= held(buttonMap.keys[k]) << k;
        for (int key : buttonMap.keys[k]) letGo |= (keys_->letGoSinceAsked(key) ? 1 : 0) << k;
    }
    if (mask != 0) p.buttons = mask;
    p.buttons = heldOver_.read(p.buttons, letGo);
    return p;
}
