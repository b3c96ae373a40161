// A joystick and a keyboard held by a restless random player: what is held changes every
// few ticks, so moves, turns, panel openings, launches and closings all come up often.
#pragma once

#include <cstdint>
#include <random>
#include <set>

#include "input/joystick_and_keys.h"

namespace soak {

class RandomJoystick : public Joystick {
public:
    // A new set of devices for a new start-up: none, one answering at a random id among
    // several, or one whose capabilities cannot be read; ranges now and then odd.
    void plugIn(std::mt19937_64& rng);
    // A new position and button mask for the answering device.
    void move(std::mt19937_64& rng);

    unsigned idCount() override { return ids_; }
    unsigned readPosition(unsigned id, JoystickPosition& info) override;
    unsigned readRange(unsigned id, JoystickRange& caps) override;

private:
    static constexpr unsigned kUnplugged = 167;
    unsigned ids_ = 0;
    int answering_ = -1;  // the id with a device behind it, or -1
    bool capsReadable_ = true;
    JoystickRange caps_{};
    JoystickPosition position_{};
};

class RandomKeys : public KeyState {
public:
    // A new set of held keys: a direction, a diagonal or none, with Z, X, C and V each held
    // by chance (Z most often, so panels open and launches start).
    void change(std::mt19937_64& rng);

    std::int16_t query(int virtualKey) override {
        return held_.count(virtualKey) ? std::int16_t(0x8001) : std::int16_t(0x0001);
    }

private:
    std::set<int> held_;
};

}  // namespace soak
