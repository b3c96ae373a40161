// A game controller's buttons by their names in SDL's controller mappings, the names a
// ButtonMap's controllerButtons hold.
#pragma once

#include <array>
#include <string_view>

constexpr std::array<std::string_view, 21> kControllerButtonNames{
    "a",          "b",           "x",            "y",             "back",      "guide",   "start",
    "leftstick",  "rightstick",  "leftshoulder", "rightshoulder", "dpup",      "dpdown",  "dpleft",
    "dpright",    "misc1",       "paddle1",      "paddle2",       "paddle3",   "paddle4", "touchpad",
};
