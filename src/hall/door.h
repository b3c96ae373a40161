// A door to another hall: where it stands, where it leads and what its sign says.
#pragma once

#include <string>

struct Door {
    int column = 0;
    int row = 0;
    std::string target;  // the hall folder it leads to, relative to this hall's folder
    std::string label;   // UTF-8, may be empty

    bool operator==(const Door&) const = default;
};
