// Stand-ins for the platform's joystick and key-state queries, recording what was asked.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "input/joystick_and_keys.h"

namespace fakes {

struct Device {
    JoystickPosition position{};
    std::optional<JoystickRange> caps = JoystickRange{0, 65535, 0, 65535};  // nullopt: the read fails
    std::optional<InputDevice> description;  // nullopt: it cannot be described
};

// A table of joystick ids; an id without an entry fails every read.
class Joysticks : public Joystick {
public:
    static constexpr unsigned kUnplugged = 167;

    unsigned ids = 0;
    std::map<unsigned, Device> devices;
    std::vector<unsigned> positionReads;

    unsigned idCount() override { return ids; }
    unsigned readPosition(unsigned id, JoystickPosition& info) override {
        positionReads.push_back(id);
        auto it = devices.find(id);
        if (it == devices.end()) return kUnplugged;
        info = it->second.position;
        return 0;
    }
    unsigned readRange(unsigned id, JoystickRange& caps) override {
        auto it = devices.find(id);
        if (it == devices.end() || !it->second.caps) return kUnplugged;
        caps = *it->second.caps;
        return 0;
    }
    unsigned describe(unsigned id, InputDevice& device) override {
        auto it = devices.find(id);
        if (it == devices.end() || !it->second.description) return kUnplugged;
        device = *it->second.description;
        return 0;
    }
    std::vector<DeviceChange> changes() override { return std::exchange(pending, {}); }

    // A device plugged in at `id` (the next id), told by the next changes().
    void plug(unsigned id, const InputDevice& description, JoystickPosition position = {}) {
        Device device;
        device.position = position;
        device.description = description;
        devices[id] = device;
        ids = std::max(ids, id + 1);
        pending.push_back({true, id, description, -1});
    }
    // The device at `id` pulled out, told by the next changes().
    void pull(unsigned id) {
        const InputDevice description = devices.at(id).description.value_or(InputDevice{});
        devices.erase(id);
        pending.push_back({false, id, description, -1});
    }

    std::vector<DeviceChange> pending;
};

// Keys held right now. The low bit ("pressed since the last query") is set on every answer,
// so only the top bit may count as "held".
class Keys : public KeyState {
public:
    std::set<int> held;
    std::vector<int> queries;

    // Keys let go since last asked (held again or not), told once.
    std::set<int> letGo;

    std::int16_t query(int key) override {
        queries.push_back(key);
        return held.count(key) ? std::int16_t(0x8001) : std::int16_t(0x0001);
    }
    bool letGoSinceAsked(int key) override { return letGo.erase(key) > 0; }
};

}  // namespace fakes
