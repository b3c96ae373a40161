// A device's buttons turned into the hall's buttons through the button map.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "input/button_map.h"

// A game controller's buttons by their names in the controller mappings, in the order the
// platform numbers them (SDL's game-controller buttons): bit n of a controller's button word is
// the button named kControllerButtonNames[n].
inline constexpr std::array<std::string_view, 21> kControllerButtonNames{
    "a",          "b",           "x",            "y",    "back",   "guide",   "start",
    "leftstick",  "rightstick",  "leftshoulder", "rightshoulder",  "dpup",    "dpdown",
    "dpleft",     "dpright",     "misc1",        "paddle1",        "paddle2", "paddle3",
    "paddle4",    "touchpad"};

// The hall's button mask (bit n-1 for button n) held by a device's button word: a plain
// joystick's buttons counted from 0 (buttons past 31 cannot be told), or a game controller's
// by kControllerButtonNames. A name or number the device lacks holds nothing.
std::int32_t hallButtons(std::uint32_t deviceButtons, bool gameController, const ButtonMap& map);
