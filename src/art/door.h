// A door to another hall: a wooden double door under a sign that carries its label. It fills
// its cell, so whatever the map has there is hidden behind it.
#pragma once

#include <string>
#include <string_view>

#include "ui/picture.h"

namespace art {

// The sign's text for a label: dashes of any width as '-', and cut (ending in "..") to the
// width of the sign; the pixel font shows other characters beyond ASCII as '?'.
std::string doorSign(std::string_view label);

// 64 x 64, opaque, named "door/<sign>".
ui::Picture door(std::string_view label);

}  // namespace art
