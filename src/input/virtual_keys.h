// Virtual-key codes: how the hall names a key of the keyboard, whatever the platform calls it.
#pragma once

namespace vk {
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr int kZ = 90, kX = 88, kC = 67, kV = 86;
}  // namespace vk
