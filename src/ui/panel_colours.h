// The hall's own two colours: yellow letters and frames on a navy ground, as the panel, the
// title card, the hold note and the first start's screen show them.
#pragma once

#include "ui/picture.h"

namespace ui {

inline constexpr Rgb kPanelYellow{255, 255, 0};
inline constexpr Rgb kPanelNavy{0, 0, 128};

}  // namespace ui
