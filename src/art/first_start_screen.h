// The picture keldora shows while it makes the user's hall at its first start: the hall's
// wall and floor, and on the panel what it does and how many sets are done of those found.
#pragma once

#include <cstddef>
#include <string_view>

#include "ui/picture.h"

namespace art {

// 800 x 600. `found` 0: the number of sets is not known yet, and `done` is a count so far.
ui::Picture firstStartScreen(std::string_view doing, std::size_t done, std::size_t found);

}  // namespace art
