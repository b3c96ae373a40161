// `keldora-hall preview --all`: a picture of every hall reachable through doors, each in a file
// named after the hall's folder.
#pragma once

#include <string>
#include <vector>

namespace hall_tool {

struct HallPicture {
    std::string hallFolder;  // as seen from the working directory
    std::string fileName;    // in the output folder: "hall.png" for the hub, "a-f_a-c.png" below
};

// The halls reachable from `hub` (itself first), each with the name of its picture: its folder
// relative to the hub, the parts joined by '_' (".." read as "up"), the hub by its own name;
// never two alike.
std::vector<HallPicture> hallPictures(const std::string& hub);

}  // namespace hall_tool
