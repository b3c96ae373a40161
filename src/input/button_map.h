// Which keys and which device buttons are the hall's buttons. Hall button n (1, 2, 3, 4) is bit
// n-1 of a poll's buttons (the values 1, 2, 4 and 8). Any one of the keys or buttons listed for
// a hall button holds it. The defaults are the hall's own: Z X C V and the arrows, a plain
// joystick's first four buttons, a game controller's A B X Y.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "input/virtual_keys.h"

struct ButtonMap {
    // Virtual-key codes for the hall's buttons 1 to 4.
    std::array<std::vector<int>, 4> keys{{{vk::kZ}, {vk::kX}, {vk::kC}, {vk::kV}}};
    // Virtual-key codes for left, up, right and down.
    std::array<std::vector<int>, 4> directionKeys{{{vk::kLeft}, {vk::kUp}, {vk::kRight}, {vk::kDown}}};
    // A plain joystick's buttons (counted from 0) for the hall's buttons 1 to 4.
    std::array<std::vector<int>, 4> joystickButtons{{{0}, {1}, {2}, {3}}};
    // A game controller's buttons by their names in the controller mappings ("a", "b", "x",
    // "y", "back", "start", "leftshoulder", …) for the hall's buttons 1 to 4.
    std::array<std::vector<std::string>, 4> controllerButtons{{{"a"}, {"b"}, {"x"}, {"y"}}};

    bool operator==(const ButtonMap&) const = default;
};
