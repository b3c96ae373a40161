/*
 * Names a picture for each hall that checkBuilding finds, in the order it finds them, from the
 * path between the hub and the hall.
 */
#include "hall_tool/building_preview.h"

#include <filesystem>
#include <set>

#include "hall_tool/building_check.h"

namespace hall_tool {

namespace fs = std::filesystem;

namespace {

std::string baseName(const std::string& hub, const std::string& hall) {
    const fs::path relative = fs::path(hall).lexically_relative(fs::path(hub).lexically_normal());
    if (relative.empty() || relative == ".") {
        const fs::path whole = fs::absolute(hub).lexically_normal();
        // A path ending in a slash has no last name, so the folder before it gives one:
        // "/x/halls/" yields "halls".
        const std::string name = (whole.has_filename() ? whole : whole.parent_path()).filename().string();
        return name.empty() ? "hall" : name;
    }
    std::string name;
    for (const fs::path& part : relative) {
        const std::string p = part.string();
        if (p.empty() || p == ".") continue;
        name += (name.empty() ? "" : "_") + (p == ".." ? std::string("up") : p);
    }
    return name.empty() ? "hall" : name;
}

}  // namespace

std::vector<HallPicture> hallPictures(const std::string& hub) {
    std::vector<HallPicture> pictures;
    std::set<std::string> taken;
    for (const HallCheck& hall : checkBuilding(hub).halls) {
        const std::string name = baseName(hub, hall.folder);
        std::string unique = name;
        // Different folders can join to one name: "a/b" and "a_b" both give "a_b", and the later
        // one becomes "a_b-2".
        for (int n = 2; !taken.insert(unique).second; ++n) unique = name + "-" + std::to_string(n);
        pictures.push_back({hall.folder, unique + ".png"});
    }
    return pictures;
}

}  // namespace hall_tool
