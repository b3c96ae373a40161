/*
 * Checks set names and derives them from ROM folder entries; a name that fails the check comes
 * back empty.
 */
#include "hall_tool/set_names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace hall_tool {

bool isSetName(const std::string& s) {
    return !s.empty() && s.size() <= 64 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::string setNameOf(const std::string& fileName, bool folder) {
    const std::filesystem::path p(fileName);
    std::string name;
    if (folder) {
        name = fileName;
    } else {
        std::string ext = p.extension().string();
        for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
        // Only the extension ignores case: "pacman.ZIP" gives pacman, while "Pacman.zip" keeps its
        // capital and is turned down below.
        if (ext == ".zip" || ext == ".7z") name = p.stem().string();
    }
    return isSetName(name) ? name : std::string();
}

}  // namespace hall_tool
