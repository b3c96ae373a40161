// The picture keldora shows when its first start has finished, before the hall opens: on the
// hall's wall and floor, a large panel with a heading, what was made or why nothing was, and
// at its foot where the whole report is and how to go on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/picture.h"

namespace art {

// 800 x 600. Each line of `body` and `footer` is wrapped to the panel's width (a line that
// begins with spaces keeps them on its continuation lines, and is drawn in yellow: a name or a
// command); "" is an empty line. The footer stands at the panel's foot; a body too long for
// the room left ends in a line that says the rest is in the report.
ui::Picture firstStartResultScreen(std::string_view heading, const std::vector<std::string>& body,
                                   const std::vector<std::string>& footer);

}  // namespace art
