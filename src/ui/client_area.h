// The size of the window's client area, in pixels: the hall picture fills it.
#pragma once

namespace ui {
inline constexpr int kClientWidth = 800;
inline constexpr int kClientHeight = 600;
}  // namespace ui
