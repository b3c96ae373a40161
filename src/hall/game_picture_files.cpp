/*
 * Finds a game's picture from names alone, without opening it: the file named after the game comes
 * first, then the folder of that name.
 */
#include "hall/game_picture_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Links are not followed, so one that leads nowhere still counts as there; a lookup that fails
// counts as absent.
bool exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

}  // namespace

bool hasPictureFolder(const HallFolder& folder) { return exists(folder.file(kPictureFolder)); }

std::optional<std::string> gamePictureFile(const HallFolder& folder, const std::string& shortName) {
    // The length 2 keeps the NUL among the characters searched for.
    if (shortName.empty() || shortName == "." || shortName == ".." ||
        shortName.find_first_of(std::string("/\0", 2)) != std::string::npos)
        return std::nullopt;
    const std::string base = folder.file(std::string(kPictureFolder) + "/" + shortName);
    if (exists(base + ".png")) return base + ".png";
    std::error_code error;
    if (!fs::is_directory(base, error)) return std::nullopt;
    std::optional<std::string> first;
    for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Directory order is not fixed, so the smallest name is kept: b.png, then a.png, gives
        // a.png.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 && (!first || name < *first))
            first = name;
    }
    if (!first) return std::nullopt;
    return base + "/" + *first;
}
